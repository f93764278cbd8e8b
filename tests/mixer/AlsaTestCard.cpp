/*
 * Writes an ALSA configuration that defines the test controls and points ALSA_CONFIG_PATH at it,
 * so code in this process and amixer child processes open the same ones. Each variant has its own
 * state file path, which state() parses and unplug() deletes. The destructor restores the earlier
 * variable, so overlapping objects must be destroyed in reverse order of creation.
 */
#include "AlsaTestCard.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

AlsaTestCard::AlsaTestCard() {
    QFile config(m_dir.filePath("asound.conf"));
    config.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&config);
    out << "ctl_type.quilltest { lib \"" << QUILL_ALSA_FIXTURE << "\" }\n";
    for (const char* variant : {"full", "notone", "nosynth"}) {
        out << "ctl.quill_" << variant << " { type quilltest state \"" << m_dir.filePath(variant)
            << "\" variant \"" << variant << "\" }\n";
    }
    out << "ctl.!default { type quilltest state \"" << m_dir.filePath("full")
        << "\" variant \"full\" }\n";
    // The stream holds text in its own buffer, which must reach the file before close().
    out.flush();
    config.close();
    m_savedPath = qgetenv("ALSA_CONFIG_PATH");
    qputenv("ALSA_CONFIG_PATH", config.fileName().toLocal8Bit());
}

AlsaTestCard::~AlsaTestCard() {
    // A null value means the variable was unset, so it is removed again.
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
    // A line "name=3,5" gives {3, 5}; a value that is not a number becomes 0.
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

bool AlsaTestCard::amixer(const QStringList& arguments) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start("amixer", arguments);
    // False also when amixer cannot start or runs past five seconds.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void AlsaTestCard::unplug(const QString& card) const {
    QFile::remove(statePath(card));
}
