#pragma once

// The applications' streams as the Applications submenu shows them: one group per key the
// server stores a volume under (the stream-restore id, else the application's name), named
// after its application, with its volume, mute and output, and what a new volume for the group
// asks of each of its streams. Plain logic over the list the sound system reports.

#include <QList>
#include <QString>
#include <QStringList>

#include "mixer/StreamList.h"

struct ApplicationGroup {
    QString key;
    QString name;             // the application's name, else the media name
    QStringList iconNames;    // themed icons to try, in order; the last is always there
    QList<uint32_t> streams;  // the indexes of its streams
    uint32_t volume = 0;      // its loudest channel of any stream, on the server's scale
    bool muted = false;       // every stream is muted
    QString sink;             // the output all its streams play into; empty when they differ
    int percent() const;
    bool operator==(const ApplicationGroup&) const = default;
};

namespace ApplicationGroups {

// The key a stream's group goes by; empty for a stream no application plays (another
// program's filter or virtual stream), which is never listed.
QString keyOf(const ApplicationStream& stream);

// The groups of the listed streams, in the order their first streams came.
QList<ApplicationGroup> group(const QList<ApplicationStream>& streams);

// Each stream of the group's new channels for the group's volume `percent`: all of them scaled
// by one factor, so each keeps its balance and its share of the loudest; streams at 0 all start
// level at the new volume.
QList<QList<uint32_t>> scaled(const QList<ApplicationStream>& members, int percent);

// The percent that a volume on the server's scale shows as.
int percentOf(uint32_t volume);
// The choices of volume offered: 0 to 100 % in steps of 10, and `current` in its place when
// it is none of them (a negative `current`, none known, adds nothing).
QList<int> volumeSteps(int current);

}  // namespace ApplicationGroups
