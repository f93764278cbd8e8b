// Writes `count` distinct values into a settings file, as another copy of the program would.
// Usage: settings_writer_helper FILE ID COUNT
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE ID COUNT\n", argv[0]);
        return 2;
    }
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    const int id = QString::fromLatin1(argv[2]).toInt();
    const int count = QString::fromLatin1(argv[3]).toInt();
    for (int i = 0; i < count; ++i) {
        // Spread over every key, alternating the value types.
        const QString key = i % 5 == 0 ? SettingsStore::mainKey() : SettingsStore::presetKey(i % 5);
        const QString name = QStringLiteral("W%1_%2").arg(id).arg(i);
        const bool ok = i % 2 ? store.writeInteger(key, name, id * 100000 + i)
                              : store.writeString(key, name, name + QStringLiteral(" \"text\""));
        if (!ok) {
            std::fprintf(stderr, "write %d of writer %d failed\n", i, id);
            return 1;
        }
    }
    return 0;
}
