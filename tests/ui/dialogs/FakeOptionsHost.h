#pragma once

// Stands in for the main window behind the options dialog: holds the options the dialog edits
// in place and the preset names, keeps what each apply started from and a log of the calls
// around the modal run, and keeps a real settings store on a file.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <array>

#include "settings/SettingsStore.h"
#include "ui/dialogs/OptionsHost.h"

class FakeOptionsHost : public OptionsHost {
public:
    explicit FakeOptionsHost(const QString& storePath) : store(storePath) {
        held.schemeName = QStringLiteral("Mine");
    }

    SettingsStore store;
    Options held;
    std::array<QString, 4> names = {"Preset 1", "Preset 2", "Preset 3", "Preset 4"};
    bool keysHeldElsewhere = false;
    bool hasLoudness = true;
    QList<Options> appliedFrom;  // `before` of each apply, in order
    QStringList log;             // "DialogOpen=1", "OptionsMenu=0", "Applied", ...

    Options& options() override { return held; }
    void applyOptions(const Options& before) override {
        appliedFrom << before;
        log << QStringLiteral("Applied");
    }
    std::array<QString, 4>& presetNames() override { return names; }
    bool volumeKeysHeldElsewhere() const override { return keysHeldElsewhere; }
    bool loudnessAvailable() const override { return hasLoudness; }
    QIcon trayIconImage(bool muted, int index) const override {
        return QIcon(QStringLiteral(":/tray/%1%2.png")
                         .arg(muted ? QLatin1String("Muted") : QLatin1String("Original"))
                         .arg(index));
    }
    void setDialogOpen(bool open) override {
        log << QStringLiteral("DialogOpen=%1").arg(open ? 1 : 0);
    }
    void setOptionsMenuEnabled(bool enabled) override {
        log << QStringLiteral("OptionsMenu=%1").arg(enabled ? 1 : 0);
    }
    SettingsStore& settings() override { return store; }
};
