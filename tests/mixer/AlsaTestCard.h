#pragma once

// The test ALSA configuration: three user-space cards of the quilltest plugin, "quill_full"
// (also the default), "quill_notone" and "quill_nosynth", each with its state file in a
// private folder. Creating one points this process's ALSA_CONFIG_PATH at it and starts every
// card from its default values.

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <vector>

class AlsaTestCard {
public:
    AlsaTestCard();
    ~AlsaTestCard();

    QString statePath(const QString& card) const;
    // Element values as the card holds them ("Master Playback Volume" -> {20, 20}).
    std::map<QString, std::vector<long>> state(const QString& card) const;
    // Runs amixer (another process) against the cards; true on success.
    bool amixer(const QStringList& arguments) const;
    // Makes the card behave as a device that went away.
    void unplug(const QString& card) const;

private:
    QProcessEnvironment environment() const;
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};
