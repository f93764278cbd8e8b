#pragma once

// A status-notifier tray on the rig: lxqt-panel with only its status-notifier plugin, at the
// top-left of the screen, with a configuration folder of its own. It brings the watcher that
// items register with; while it runs, programs started on the rig use that tray.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

class NotifierPanel {
public:
    static constexpr int kHeight = 32;

    NotifierPanel() {
        QDir(m_config.path()).mkpath(QStringLiteral("lxqt"));
        QFile conf(m_config.filePath(QStringLiteral("lxqt/panel.conf")));
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write(
                "[General]\n__userfile__=true\n\n"
                "[panel1]\nplugins=statusnotifier\nposition=Top\npanelSize=32\niconSize=22\n"
                "width=100\nwidth-percent=true\nalignment=-1\n\n"
                "[statusnotifier]\ntype=statusnotifier\n");
            conf.close();  // the panel must find it whole
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("lxqt-panel"), {});
        m_ready = m_process.waitForStarted(5000) && waitForWatcher(true);
    }
    ~NotifierPanel() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
        waitForWatcher(false);  // the next test must not find a tray that is going away
    }

    bool ready() const { return m_ready; }
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }
    // Where the first item's icon sits: the panel's top-left corner, left-aligned plugin.
    static QPoint firstIcon() { return QPoint(15, kHeight / 2); }

    // The bus name of the first item the panel's watcher lists; empty while there is none.
    static QString itemService() {
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                               QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.kde.StatusNotifierWatcher"));
        const QStringList items = watcher.property("RegisteredStatusNotifierItems").toStringList();
        return items.isEmpty() ? QString() : items.first().section(QLatin1Char('/'), 0, 0);
    }

    static bool watcherOnBus() {
        auto* bus = QDBusConnection::sessionBus().interface();
        return bus && bus->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    // The item's pictures on the bus, (width, height, ARGB32 big-endian) for each size.
    static QList<QImage> itemPixmaps(const QString& service) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get");
        call << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
        QList<QImage> images;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return images;
        const QDBusArgument arg =
            reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            arg.beginStructure();
            arg >> w >> h >> bytes;
            arg.endStructure();
            QImage image(w, h, QImage::Format_ARGB32);
            const auto* src = reinterpret_cast<const uchar*>(bytes.constData());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x, src += 4)
                    image.setPixel(x, y, qRgba(src[1], src[2], src[3], src[0]));
            images << image;
        }
        arg.endArray();
        return images;
    }

private:
    static bool waitForWatcher(bool present) {
        QElapsedTimer t;
        t.start();
        while (watcherOnBus() != present) {
            if (t.elapsed() > 10000) return false;
            // The panel may ask this process something (over X or the bus) before it is ready.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir m_config;
    QProcess m_process;
    bool m_ready = false;
};
