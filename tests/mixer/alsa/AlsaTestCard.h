#pragma once

// The test ALSA configuration: five user-space cards of the quilltest plugin, "quill_full"
// (also the default), "quill_notone", "quill_nosynth", "quill_monoswitch" (a master switch of
// one value for both channels) and "quill_capture" (the full card with capture controls: a
// stereo "Capture" and a mono "Mic" input, and a "Line" capture volume without a switch), each
// with its state file in a private folder.
// Creating one points this process's ALSA_CONFIG_PATH at it, starts every card from its
// default values and plugs every card in.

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
    // Pulls the card out: its open handles hang up and fail, and it cannot be opened.
    void unplug(const QString& card);
    // Plugs it back in, with its default values (as a headset that was pulled out comes back).
    void plug(const QString& card);

private:
    QString presencePath(const QString& card) const;
    QProcessEnvironment environment() const;
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
    std::map<QString, int> m_presence;  // the write end of each plugged card's FIFO
};
