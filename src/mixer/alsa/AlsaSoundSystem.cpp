/*
 * Answers for ALSA from two stored device names: the one given at construction, which decides what
 * is counted and offered, and the one in use, which the inputs follow. Choosing an output leaves
 * the first untouched and moves the second, along with the input list handed out earlier if it
 * still lives. The probing itself is left to AlsaMixerDevice and AlsaOutputList.
 */
#include "mixer/alsa/AlsaSoundSystem.h"

#include <QCoreApplication>

#include "mixer/alsa/AlsaInputList.h"
#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/alsa/AlsaOutputList.h"

namespace {

const QString kDefault = QStringLiteral("default");

QString deviceLine(const QString& device, bool hasPlayback) {
    return QCoreApplication::translate("SoundOutputSearch", "ALSA device \"%1\": %2.")
        .arg(device, hasPlayback
                         ? QCoreApplication::translate("SoundOutputSearch", "has playback controls")
                         : QCoreApplication::translate(
                               "SoundOutputSearch", "no playback control, or it cannot be opened"));
}

}  // namespace

// The header declares m_device before m_inputDevice, so the name is moved in before it is copied.
// With the declarations swapped, the copy would read an unconstructed string.
AlsaSoundSystem::AlsaSoundSystem(QString device)
    : m_device(std::move(device)), m_inputDevice(m_device) {}

bool AlsaSoundSystem::isNamed() const {
    return m_device != kDefault;
}

int AlsaSoundSystem::outputCount() {
    if (isNamed()) return AlsaMixerDevice::hasPlaybackControls(m_device) ? 1 : 0;
    const int cards = AlsaMixerDevice::kernelCardsWithPlayback();
    // The default device is not added to the cards: two cards with playback controls give 2, and
    // no such card but a default that has them gives 1.
    if (cards > 0) return cards;
    return AlsaMixerDevice::hasPlaybackControls(kDefault) ? 1 : 0;
}

std::unique_ptr<MixerDevice> AlsaSoundSystem::createDevice(const ToneFilterStart&) {
    return std::make_unique<AlsaMixerDevice>(m_device);
}

std::unique_ptr<OutputList> AlsaSoundSystem::createOutputs() {
    if (isNamed()) return {};
    return std::make_unique<AlsaOutputList>(m_device);
}

std::unique_ptr<InputList> AlsaSoundSystem::createInputs() {
    auto inputs = std::make_unique<AlsaInputList>(m_inputDevice);
    // An empty list is destroyed on return, before m_inputs would be pointed at it.
    if (inputs->inputs().isEmpty()) return {};
    m_inputs = inputs.get();
    return inputs;
}

std::unique_ptr<MixerDevice> AlsaSoundSystem::deviceForOutput(const QString& output) {
    // Only an output that is there (as the Output menu lists them) takes the inputs along: a
    // stored one whose card is gone is not chosen.
    if (AlsaMixerDevice::hasPlaybackControls(output)) {
        m_inputDevice = output;
        if (m_inputs) m_inputs->setDevice(output);
    }
    // Made even when the probe found no controls; the inputs then stay with the earlier device.
    return std::make_unique<AlsaMixerDevice>(output);
}

QStringList AlsaSoundSystem::searchLines(const QString& device) {
    if (device != kDefault)
        return {deviceLine(device, AlsaMixerDevice::hasPlaybackControls(device))};
    QStringList cards;
    QStringList devices;
    for (const AlsaCard& card : AlsaOutputList::kernelCards()) {
        const QString id = QStringLiteral("hw:%1").arg(card.index);
        // Card 0 named PCH reads "hw:0 (PCH)", and without a name "hw:0".
        cards << (card.name.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, card.name));
        devices << deviceLine(id, card.hasPlayback);
    }
    QStringList lines{cards.isEmpty()
                          ? QCoreApplication::translate("SoundOutputSearch",
                                                        "ALSA sound cards of the kernel: none.")
                          : QCoreApplication::translate("SoundOutputSearch",
                                                        "ALSA sound cards of the kernel: %1.")
                                .arg(cards.join(QLatin1String(", ")))};
    // Two cards give four lines: the summary, one for each card, and the default device.
    lines << devices << deviceLine(kDefault, AlsaMixerDevice::hasPlaybackControls(kDefault));
    return lines;
}
