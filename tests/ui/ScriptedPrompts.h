#pragma once

// Answers the dialogs' questions from a script and records what was asked, so that no real
// file, colour or message dialog opens in a test.

#include <QList>
#include <QStringList>
#include <deque>

#include "ui/DialogPrompts.h"

struct ScriptedPrompts : TDialogPrompts {
    std::deque<std::optional<QString>> files;  // answers of OpenFile and SaveFile, in turn
    std::deque<std::optional<quint32>> colors;
    QList<TFileRequest> openRequests, saveRequests;
    QList<quint32> colorRequests;
    QStringList warnings;
    QList<QUrl> urls;
    bool urlsOpen = true;

    std::optional<QString> next() {
        if (files.empty()) return std::nullopt;
        const bool answered = files.front().has_value();
        QString answer = answered ? *files.front() : QString();
        files.pop_front();
        if (!answered) return std::nullopt;
        return answer;
    }
    std::optional<QString> OpenFile(QWidget*, const TFileRequest& request) override {
        openRequests << request;
        return next();
    }
    std::optional<QString> SaveFile(QWidget*, const TFileRequest& request) override {
        saveRequests << request;
        return next();
    }
    std::optional<quint32> PickColor(QWidget*, quint32 initial) override {
        colorRequests << initial;
        if (colors.empty()) return {};
        auto answer = colors.front();
        colors.pop_front();
        return answer;
    }
    void Warning(QWidget*, const QString& text) override { warnings << text; }
    bool OpenUrl(const QUrl& url) override {
        urls << url;
        return urlsOpen;
    }
};
