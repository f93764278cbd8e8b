#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// "Switch to a newly connected output": which output to take when one is connected and which to
// go back to when it goes, as plain rules over what the output list reports. Outputs taken one
// after another (a dock, then a headset) are left in the reverse order; a choice made in
// between by the user or another program (the output in use becomes another one while the one
// taken is still there) ends the following, and nothing moves back.
class OutputFollower {
public:
    // `id` was connected while `current` was chosen: the output to take.
    std::optional<QString> connected(const QString& id, const QString& current);
    // What the list holds now and the output chosen (the one in use, or the one it stands in
    // for): the output to go back to, where the one taken went away.
    std::optional<QString> listChanged(const QStringList& ids, const QString& current);
    // The user chose an output: what they chose stays.
    void userChose() { forget(); }
    // The output to take could not be chosen.
    void failed() { forget(); }

    bool isFollowing() const { return !m_taken.isEmpty(); }

private:
    void forget();

    QStringList m_before;     // the outputs to go back to, the first one in use at the bottom
    QString m_taken;          // the output taken last
    bool m_arriving = false;  // taken, but not yet in use
};
