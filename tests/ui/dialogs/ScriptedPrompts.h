#pragma once

// Answers the dialogs' questions from a script and records what was asked, so that no real
// file, colour or message dialog opens in a test.

#include <QList>
#include <QStringList>
#include <deque>

#include "ui/dialogs/DialogPrompts.h"

struct ScriptedPrompts : DialogPrompts {
    std::deque<std::optional<QString>> files;  // answers of openFile and saveFile, in turn
    std::deque<std::optional<quint32>> colors;
    QList<FileRequest> openRequests, saveRequests;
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
    std::optional<QString> openFile(QWidget*, const FileRequest& request) override {
        openRequests << request;
        return next();
    }
    std::optional<QString> saveFile(QWidget*, const FileRequest& request) override {
        saveRequests << request;
        return next();
    }
    std::optional<quint32> pickColor(QWidget*, quint32 initial) override {
        colorRequests << initial;
        if (colors.empty()) return {};
        auto answer = colors.front();
        colors.pop_front();
        return answer;
    }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void openUrl(const QUrl& url, std::function<void()> onFailure) override {
        urls << url;
        if (!urlsOpen) onFailure();
    }
};
