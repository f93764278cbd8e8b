#include "mixer/alsa/AlsaMixerWatch.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <QSocketNotifier>
#include <algorithm>
#include <vector>

struct AlsaMixerWatch::Impl {
    std::vector<QSocketNotifier*> notifiers;
    std::vector<pollfd> pollFds;  // the descriptors the notifiers watch
};

AlsaMixerWatch::AlsaMixerWatch(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

AlsaMixerWatch::~AlsaMixerWatch() = default;

void AlsaMixerWatch::watch(snd_mixer_t* mixer) {
    stop();
    const int count = snd_mixer_poll_descriptors_count(mixer);
    d->pollFds.assign(size_t(std::max(count, 0)), pollfd{});
    const int filled = d->pollFds.empty()
                           ? 0
                           : snd_mixer_poll_descriptors(mixer, d->pollFds.data(), unsigned(count));
    d->pollFds.resize(size_t(std::max(filled, 0)));
    for (const pollfd& p : d->pollFds) {
        // A read notifier also wakes on hang-up and error, which is how a card leaves.
        auto* notifier = new QSocketNotifier(p.fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &AlsaMixerWatch::activated);
        d->notifiers.push_back(notifier);
    }
}

void AlsaMixerWatch::stop() {
    // A notifier may be the one whose signal is running: let it go once that returns.
    for (QSocketNotifier* n : d->notifiers) {
        n->setEnabled(false);
        n->deleteLater();
    }
    d->notifiers.clear();
    d->pollFds.clear();
}

bool AlsaMixerWatch::hungUp() {
    if (d->pollFds.empty() || ::poll(d->pollFds.data(), nfds_t(d->pollFds.size()), 0) <= 0)
        return false;
    return std::any_of(d->pollFds.begin(), d->pollFds.end(), [](const pollfd& p) {
        return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    });
}
