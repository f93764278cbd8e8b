// The tone filter's device against the device contract, on a private server of the rig's kind:
// its treble and bass, and the volume and mute of the real sink that it passes on. What the
// filter holds is read from the server as another client reads it, in decibels: the filter
// node's parameters on PipeWire, the LADSPA sink's control values over PulseAudio's D-Bus
// protocol. The sound it makes is ToneFilterTest's.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "MixerDeviceContract.h"
#include "PulseServerHarness.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/ToneFilterMixerDevice.h"
#include "mixer/tone/ToneRouting.h"

class ToneFilterHarness : public PulseServerHarness {
public:
    std::unique_ptr<MixerDevice> create() {
        return std::make_unique<ToneFilterMixerDevice>(std::make_unique<PulseMixerDevice>(),
                                                       ToneFilterStart{});
    }

    // A first start is flat (0 dB); the stage's range is -14..+15 dB.
    std::vector<ContractWrite> writes() {
        std::vector<ContractWrite> all = PulseServerHarness::writes();
        all.insert(all.end(), {
                                  {Kind::Treble, {65535}, {15}},
                                  {Kind::Treble, {0}, {-14}},
                                  {Kind::Bass, {0}, {-14}},
                                  {Kind::Bass, {ToneRouting::valueOfDecibels(6)}, {6}},
                              });
        return all;
    }
    std::vector<ContractWrite> outOfRange() {
        std::vector<ContractWrite> all = PulseServerHarness::outOfRange();
        all.insert(all.end(), {{Kind::Treble, {70000}, {15}}, {Kind::Bass, {-5}, {-14}}});
        return all;
    }
    // The PulseAudio filter hears of no gains that another program sets on its LADSPA sink:
    // there they change only from the window.
    std::vector<ContractChange> changes() {
        std::vector<ContractChange> all = PulseServerHarness::changes();
        if (!server.isPipeWire()) return all;
        const int32_t plusSix = ToneRouting::valueOfDecibels(6);
        const int32_t minusThree = ToneRouting::valueOfDecibels(-3);
        all.push_back({Kind::Bass, {6}, {plusSix, plusSix}});
        all.push_back({Kind::Treble, {-3}, {minusThree, minusThree}});
        return all;
    }
    bool change(const ContractChange& c) {
        if (!isTone(c.kind)) return PulseServerHarness::change(c);
        const QString params = QStringLiteral(R"({ params = [ "tone:%1" %2 ] })")
                                   .arg(port(c.kind))
                                   .arg(double(c.set.at(0)), 0, 'f', 1);
        return tool("pw-cli", {"set-param", kOwnSink, "Props", params}).has_value();
    }
    std::vector<long> held(Kind kind, int line) {
        if (!isTone(kind)) return PulseServerHarness::held(kind, line);
        const std::optional<double> gain = server.isPipeWire() ? nodeGain(kind) : ladspaGain(kind);
        if (!gain) return {};
        return {std::lround(*gain)};
    }
    // The gains are the program's own: kept while the server is away, loaded with the filter on
    // its return.
    bool keptWhileAway(Kind kind) { return isTone(kind); }

private:
    static inline const QString kOwnSink = QStringLiteral("quillotrope_tone");
    static bool isTone(Kind kind) { return kind == Kind::Treble || kind == Kind::Bass; }
    static QString port(Kind kind) {
        return kind == Kind::Treble ? QStringLiteral("Treble") : QStringLiteral("Bass");
    }

    // Runs a PipeWire tool while the event loop serves the filter, which may have to answer.
    std::optional<QString> tool(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(server.environment());
        p.start(program, args);
        if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }) ||
            p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::optional<double> nodeGain(Kind kind) {
        const QRegularExpression value(
            QStringLiteral(R"re("tone:%1"\s+Float\s+(\S+))re").arg(port(kind)));
        const auto params = tool("pw-cli", {"enum-params", kOwnSink, "Props"});
        const QRegularExpressionMatch match = value.match(params.value_or(QString()));
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(1).toDouble();
    }

    // The LADSPA sink's control values, in the plugin's port order: bass, treble.
    std::optional<double> ladspaGain(Kind kind) {
        static const QRegularExpression ownSink(QStringLiteral(R"(^(\d+)\s+%1\s)").arg(kOwnSink),
                                                QRegularExpression::MultilineOption);
        const QRegularExpressionMatch sink =
            ownSink.match(server.pactl({"list", "short", "sinks"}));
        if (!sink.hasMatch()) return std::nullopt;
        const QString socket =
            QFileInfo(server.serverAddress().mid(5)).dir().filePath(QStringLiteral("dbus-socket"));
        const QString name = QStringLiteral("contract-ladspa");
        QList<double> values;
        {
            QDBusConnection bus = QDBusConnection::connectToPeer("unix:path=" + socket, name);
            QDBusMessage get = QDBusMessage::createMethodCall(
                QString(), "/org/pulseaudio/core1/sink" + sink.captured(1),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.PulseAudio.Ext.Ladspa1")
                << QStringLiteral("AlgorithmParameters");
            const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
            // The server answers with the structure itself, not wrapped in a variant.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                const QDBusArgument parameters = reply.arguments().first().value<QDBusArgument>();
                QList<bool> useDefault;
                parameters.beginStructure();
                parameters >> values >> useDefault;
                parameters.endStructure();
            }
        }
        QDBusConnection::disconnectFromPeer(name);
        const qsizetype index = kind == Kind::Bass ? 0 : 1;
        if (index >= values.size()) return std::nullopt;
        return values[index];
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(ToneFilterDevice, MixerDeviceContract, ToneFilterHarness);
