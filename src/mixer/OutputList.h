#pragma once

// The outputs a user can choose between (sinks of the sound server, or ALSA cards), which one
// is in use, and the choice itself. Changes made anywhere (a headset plugged in, the default
// sink changed in another program) are reported through changed().

#include <QList>
#include <QObject>
#include <QString>

struct MixerOutput {
    QString id;         // what is stored and chosen: a sink name, or an ALSA device name
    QString name;       // what the menu shows
    QString port = {};  // the active port (headphones or speakers of one card); empty where none
    QString portName = {};  // what the menu shows of it, where the output has several ports
    bool operator==(const MixerOutput&) const = default;
};

class OutputList : public QObject {
    Q_OBJECT
public:
    explicit OutputList(QObject* parent = nullptr) : QObject(parent) {}
    ~OutputList() override = default;

    virtual QList<MixerOutput> outputs() const = 0;
    // The id of the output in use; empty while none is known.
    virtual QString current() const = 0;
    // Makes the output the one in use. False when it is not (or no longer) offered.
    virtual bool choose(const QString& id) = 0;
    // The output chosen last, by the user or another program: the one in use, or the one that
    // the output in use stands in for (the tone filter's sink, while the tone plays through it).
    virtual QString chosen() const { return current(); }
    // The user's own choice while the output in use stands in for it (the tone plays into a
    // fallback while the chosen sink is away); empty otherwise. Its name is the one last seen.
    virtual MixerOutput awayChoice() const { return {}; }

signals:
    // The list, the output in use or an output's active port changed.
    void changed();
    // An output of its own was connected while the list was up (not one that was there when
    // the list came up, nor a filter or virtual sink that plays into another output).
    void connected(const QString& id);
};
