#pragma once

// The outputs a user can choose between (sinks of the sound server, or ALSA cards), which one
// is in use, and the choice itself. Changes made anywhere (a headset plugged in, the default
// sink changed in another program) are reported through changed().

#include <QList>
#include <QObject>
#include <QString>

struct MixerOutput {
    QString id;    // what is stored and chosen: a sink name, or an ALSA device name
    QString name;  // what the menu shows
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

signals:
    // The list or the output in use changed.
    void changed();
};
