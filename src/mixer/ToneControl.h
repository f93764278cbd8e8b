#pragma once

// The software treble and bass as the window reaches them: what a start takes from the last
// run, and the switch of the option while the device is open. The tone filter's device
// implements it; the window never needs to know which filter runs.

#include <QString>
#include <cstdint>
#include <functional>

// What a start needs from the last run, and where what the next run needs goes.
struct ToneFilterStart {
    int32_t treble = 32767;  // flat
    int32_t bass = 32767;
    QString savedUserSink;  // the user's default sink, when the last run could not give it back
    bool enabled = true;    // the option
    // Hears of the user's default sink that the filter stands in for as it changes (to keep
    // for a next run that has to give it back); empty once it is the default again.
    std::function<void(const QString& sink)> userSinkChanged = nullptr;
    bool loudness = false;        // loudness follows the volume
    int loudnessReference = 100;  // the output volume (%) at which it compensates nothing
};

class ToneControl {
public:
    virtual ~ToneControl() = default;

    // The filter runs: treble and bass are present.
    virtual bool isToneActive() const = 0;
    // The filter does not run here because another copy of the program runs it (or may: it
    // did not answer).
    virtual bool isToneInAnotherCopy() const = 0;
    // Starts or removes the filter while the device is open (the option switched); the line
    // changes shape when the tone controls come or go.
    virtual void setToneEnabled(bool on) = 0;
    // Loudness follows the output's volume from here on, against the volume (1..100 %) at which
    // it compensates nothing; or it stops.
    virtual void setLoudness(bool on, int referencePercent) = 0;
};
