#pragma once

#include <QString>

// The crash drill's two exit saves: every value differs between them, so that a file holding some
// of each shows.
struct ExitSave {
    int x, y;
    QString schemeName;
    int idleTime;
};

inline ExitSave exitSaveValues(bool next) {
    if (next) return {4321, 1234, QStringLiteral("Autumn"), 42};
    return {11, 22, QStringLiteral("Spring"), 7};
}
