/*
 * Builds a private ALSA configuration in a temporary folder and plays the hardware behind it. Each
 * card has a state file with its values and a FIFO that stands for its plug: the card is there
 * while this object holds the FIFO open. The constructor must run before the code under test opens
 * a card, since it sets ALSA_CONFIG_PATH. amixer() then changes values from another process, and
 * state() reads them back from the file.
 */
#include "AlsaTestCard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTextStream>

AlsaTestCard::AlsaTestCard() {
    QFile config(m_dir.filePath("asound.conf"));
    config.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&config);
    out << "ctl_type.quilltest { lib \"" << QUILL_ALSA_FIXTURE << "\" }\n";
    for (const char* variant : {"full", "notone", "nosynth", "monoswitch", "capture"}) {
        const QString card = QStringLiteral("quill_") + variant;
        out << "ctl." << card << " { type quilltest state \"" << statePath(card) << "\" variant \""
            << variant << "\" present \"" << presencePath(card) << "\" }\n";
        plug(card);
    }
    // The "!" replaces an earlier definition of default. It shares quill_full's state and FIFO, so
    // unplugging that card takes the default away too.
    out << "ctl.!default { type quilltest state \"" << statePath("quill_full")
        << "\" variant \"full\" present \"" << presencePath("quill_full") << "\" }\n";
    out.flush();
    config.close();
    m_savedPath = qgetenv("ALSA_CONFIG_PATH");
    qputenv("ALSA_CONFIG_PATH", config.fileName().toLocal8Bit());
}

AlsaTestCard::~AlsaTestCard() {
    for (const auto& [card, fd] : m_presence) ::close(fd);
    if (m_savedPath.isNull())
        qunsetenv("ALSA_CONFIG_PATH");
    else
        qputenv("ALSA_CONFIG_PATH", m_savedPath);
}

QString AlsaTestCard::statePath(const QString& card) const {
    return m_dir.filePath(QString(card).remove("quill_"));
}

std::map<QString, std::vector<long>> AlsaTestCard::state(const QString& card) const {
    std::map<QString, std::vector<long>> values;
    QFile f(statePath(card));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
    // "Master Playback Volume=20,20" becomes {20, 20} under that name.
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section('=', 0, 0);
        for (const QString& v : line.section('=', 1).split(',')) values[name].push_back(v.toLong());
    }
    return values;
}

QProcessEnvironment AlsaTestCard::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ALSA_CONFIG_PATH", m_dir.filePath("asound.conf"));
    env.insert("LC_ALL", "C");
    return env;
}

// Blocks for up to five seconds and runs no event loop meanwhile.
bool AlsaTestCard::amixer(const QStringList& arguments) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start("amixer", arguments);
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString AlsaTestCard::presencePath(const QString& card) const {
    return statePath(card) + ".present";
}

void AlsaTestCard::unplug(const QString& card) {
    // Gone from the path first, so that nobody opens it in between.
    QFile::remove(presencePath(card));
    if (auto it = m_presence.find(card); it != m_presence.end()) {
        ::close(it->second);
        m_presence.erase(it);
    }
}

void AlsaTestCard::plug(const QString& card) {
    if (m_presence.count(card)) return;
    // With the file gone, the next open writes the default values.
    QFile::remove(statePath(card));
    // The FIFO appears under its name only once it has its writer, so that an open card
    // always sees the hang-up.
    const QByteArray path = presencePath(card).toLocal8Bit();
    const QByteArray fresh = path + ".new";
    ::unlink(fresh.constData());
    if (::mkfifo(fresh.constData(), 0600) != 0) return;
    // O_RDWR because opening a FIFO just for writing would block until a reader comes. O_CLOEXEC
    // keeps amixer from inheriting the write end, which would hold back the hang-up.
    const int fd = ::open(fresh.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::rename(fresh.constData(), path.constData()) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    m_presence[card] = fd;
}
