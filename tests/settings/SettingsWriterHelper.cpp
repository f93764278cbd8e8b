// Uses a settings file as another process would.
//   settings_writer_helper FILE ID COUNT   writes COUNT distinct values, as another copy would
//   settings_writer_helper probe FILE      the start-up reads and the exit save; prints what it
//                                          read, the notice and whether saving was refused
//   settings_writer_helper exitsave FILE   the start-up reads, "ready" on stdout, then the exit
//                                          save of exitSaveValues() (for the crash drill)
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "ExitSaveValues.h"
#include "mixer/MixerComponent.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"

namespace {

int writeMany(const QString& file, int id, int count) {
    SettingsStore store(file);
    for (int i = 0; i < count; ++i) {
        // Spread over every key, alternating the value types.
        const QString key = i % 5 == 0 ? SettingsStore::mainKey() : SettingsStore::presetKey(i % 5);
        const QString name = QStringLiteral("W%1_%2").arg(id).arg(i);
        // A write that waited too long for the others fails, as it would in the program; this
        // writer then tries again, since only what was reported written must be in the file.
        bool ok = false;
        for (int attempt = 0; attempt < 20 && !ok; ++attempt)
            ok = i % 2 ? store.writeInteger(key, name, id * 100000 + i)
                       : store.writeString(key, name, name + QStringLiteral(" \"text\""));
        if (!ok) {
            std::fprintf(stderr, "write %d of writer %d failed\n", i, id);
            return 1;
        }
    }
    return 0;
}

MainSettings startUp(SettingsStore& store) {
    MainSettings s;
    readLaunchSettings(store, s);
    readTrayIconIndexes(store, s);
    MixerComponent mixer;
    SoundModel model(mixer);
    Presets(model, store).readPresetNames();
    readMainSettings(store, s);
    readColorScheme(store, s);
    readWindowPosition(store, s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc == 3 && mode == QLatin1String("probe")) {
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        const MainSettings s = startUp(store);
        std::printf("idle=%d\nnotice=%s\n", s.idleTime, qPrintable(store.takeDamageNotice()));
        const auto failed = writeExitSettings(store, 1, 2, s);
        std::printf("refuses=%d\nfailed=%s\n", int(store.refusesSaving()),
                    qPrintable(failed.value_or(QString())));
        return 0;
    }
    if (argc == 3 && mode == QLatin1String("exitsave")) {
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        MainSettings s = startUp(store);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        const ExitSave next = exitSaveValues(true);
        s.schemeName = next.schemeName;
        s.idleTime = next.idleTime;
        s.idleMinimize = s.hideIfNotInUse = s.doubleClickMute = s.reverse = s.startMinimized = true;
        s.alwaysOnTop = s.normalizeSwitches.bass = s.normalizeSwitches.treble =
            s.normalizeSwitches.balance = s.normalizeSwitches.volume = false;
        return writeExitSettings(store, next.x, next.y, s) ? 1 : 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE ID COUNT | probe FILE | exitsave FILE\n", argv[0]);
        return 2;
    }
    return writeMany(QString::fromLocal8Bit(argv[1]), QString::fromLatin1(argv[2]).toInt(),
                     QString::fromLatin1(argv[3]).toInt());
}
