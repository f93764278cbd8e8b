#pragma once

// An output list whose outputs, output in use and active ports the test sets, for the window's
// tests: ports and connections that no null sink of a test server has. A choice takes effect at
// once, as a server's answer would; the test may also change the output in use as another
// program would.

#include <QPointer>

#include "mixer/OutputList.h"

class ScriptedOutputList : public OutputList {
    Q_OBJECT
public:
    QList<MixerOutput> list;
    QString inUse;
    QStringList chosen;  // every choice the window made
    MixerOutput away;    // the user's choice that the output in use stands in for

    MixerOutput awayChoice() const override { return away; }

    QList<MixerOutput> outputs() const override { return list; }
    QString current() const override { return inUse; }
    bool choose(const QString& id) override {
        for (const MixerOutput& o : std::as_const(list)) {
            if (o.id != id) continue;
            chosen.append(id);
            inUse = id;
            emit changed();
            return true;
        }
        return false;
    }

    // The server's side.
    void setInUse(const QString& id) {
        inUse = id;
        emit changed();
    }
    void setAway(const MixerOutput& output) {
        away = output;
        emit changed();
    }
    void setPort(const QString& id, const QString& port, const QString& portName) {
        for (MixerOutput& o : list)
            if (o.id == id) o.port = port, o.portName = portName;
        emit changed();
    }
    void connect(const MixerOutput& output) {
        list.append(output);
        emit changed();
        emit connected(output.id);
    }
    void disconnect(const QString& id, const QString& fallback) {
        list.removeIf([&](const MixerOutput& o) { return o.id == id; });
        if (inUse == id) inUse = fallback;
        emit changed();
    }
};
