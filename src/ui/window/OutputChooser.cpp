#include "ui/window/OutputChooser.h"

#include "mixer/MixerBackends.h"
#include "mixer/pulse/PulseOutputList.h"
#include "mixer/tone/ToneFilterMixerDevice.h"
#include "settings/SettingsStore.h"
#include "ui/tray/TrayController.h"

OutputChooser::OutputChooser(TrayController& tray, SettingsStore& store,
                             std::function<void(const QString&)> openAlsaDevice, QObject* parent)
    : QObject(parent), m_tray(tray), m_store(store), m_openAlsaDevice(std::move(openAlsaDevice)) {
    connect(&m_tray, &TrayController::outputChosen, this, &OutputChooser::choose);
}

OutputChooser::~OutputChooser() = default;

void OutputChooser::startForSystem(MixerDevice* mixerDevice, const QString& stored) {
    const MixerBackendChoice choice = chooseMixerBackend();
    const bool alsaFixed =
        choice.backend == MixerBackend::Alsa && choice.alsaDevice != QLatin1String("default");
    if (alsaFixed) return;
    std::unique_ptr<OutputList> list = createOutputList(choice);
    // While the tone filter is the default sink, the output is the real sink it plays into.
    auto* pulse = qobject_cast<PulseOutputList*>(list.get());
    auto* tone = qobject_cast<ToneFilterMixerDevice*>(mixerDevice);
    if (pulse && tone) {
        pulse->setFilterTarget(tone->userSink());
        connect(tone, &ToneFilterMixerDevice::userSinkChanged, pulse,
                &PulseOutputList::setFilterTarget);
    }
    start(std::move(list), stored, choice.backend == MixerBackend::Alsa);
}

void OutputChooser::start(std::unique_ptr<OutputList> list, const QString& stored, bool alsa) {
    m_list = std::move(list);
    m_alsa = alsa;
    connect(m_list.get(), &OutputList::changed, this, &OutputChooser::refresh);
    if (m_alsa && !stored.isEmpty() && stored != m_list->current() && m_list->choose(stored))
        m_openAlsaDevice(stored);
    refresh();
}

void OutputChooser::refresh() {
    if (m_list) m_tray.setOutputs(m_list->outputs(), m_list->current());
}

void OutputChooser::choose(const QString& id) {
    if (!m_list) return;
    const bool changes = id != m_list->current();
    // A sink that went away while the menu was open is simply not chosen.
    if (!m_list->choose(id)) return;
    m_store.writeString(SettingsStore::mainKey(), QStringLiteral("FOutput"), id);
    if (m_alsa && changes) m_openAlsaDevice(id);
}
