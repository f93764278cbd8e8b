#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <chrono>
#include <cstdint>

// The keyboard's volume keys (XF86AudioRaiseVolume, XF86AudioLowerVolume, XF86AudioMute) and
// its microphone-mute key (XF86AudioMicMute), one set that is had or not as a whole,
// grabbed on the X server so that they reach the program whichever window has the focus.
// Only one client can hold a key: when another one (usually the desktop) already does, the
// grab fails as a whole and nothing of it is kept. The X server tells nobody when another
// client lets a key go, so keys wanted while held elsewhere are asked for again now and then.
class VolumeKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    enum class Key { RaiseVolume, LowerVolume, Mute, MicrophoneMute };
    enum class GrabResult {
        Grabbed,
        HeldByOther,  // another client holds at least one of the keys
        Unavailable,  // no X server, or its keyboard has none of the keys
    };

    explicit VolumeKeys(QObject* parent = nullptr);
    ~VolumeKeys() override;

    GrabResult grab();
    // grab(), and while another client holds the keys, again at retry() and once a minute
    // until they are had or released.
    GrabResult grabWhenFree();
    // The next try of grabWhenFree() at once; nothing unless it is waiting.
    void retry();
    // Gives the keys back, or stops waiting for them.
    void release();
    bool isGrabbed() const { return !m_grabs.isEmpty(); }
    // Wanted, but another client holds them: the slow retry runs in this state only.
    bool isWaiting() const { return m_retryTimer.isActive(); }
    // The minute between tries, for tests that cannot wait that long.
    void setRetryInterval(std::chrono::milliseconds interval) {
        m_retryTimer.setInterval(interval);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // Once per key press; a held key repeats as the X server repeats it.
    void pressed(VolumeKeys::Key key);

private:
    struct Grab {
        uint8_t keycode;
        uint16_t modifiers;
        Key key;
    };
    QVector<Grab> m_grabs;
    bool m_filterInstalled = false;
    QTimer m_retryTimer;
};
