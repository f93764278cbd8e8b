// skingen: writes the skin artwork, tray icons, about-box pictures and the program icon (SVG
// and a PNG for each icon size) into a resources folder, with the skin.qrc that lists them. With
// --preview FILE it also writes a 4x view of the composed window in the default colours, to judge
// the drawing by eye.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <vector>

#include "IconArtwork.h"
#include "PreviewFrame.h"
#include "SkinArtwork.h"

namespace {

struct Output {
    QString path;  // relative to the resources folder, and the resource path after ':/'
    std::function<QImage()> draw;
    bool compiledIn = true;  // listed in skin.qrc; the desktop's icon sizes are only installed
};

const QString kAppIconSvg = QStringLiteral("app/quillotrope.svg");

std::vector<Output> outputs() {
    std::vector<Output> out = {
        {"skin/PreBkg.png", SkinArtwork::background},
        {"skin/PrePresets.png", SkinArtwork::presets},
        {"skin/PreMinimize.png", SkinArtwork::minimize},
        {"skin/PreNormalize.png", [] { return SkinArtwork::normalize(false); }},
        {"skin/PreNormalizePressed.png", [] { return SkinArtwork::normalize(true); }},
        {"skin/NormalizeMask.png", SkinArtwork::normalizeMask},
        {"skin/PreMute.png", [] { return SkinArtwork::mute(false); }},
        {"skin/PreMutePressed.png", [] { return SkinArtwork::mute(true); }},
        {"skin/MuteMask.png", SkinArtwork::muteMask},
        {"skin/PreKnob.png", SkinArtwork::knob},
        {"skin/KnobMask.png", SkinArtwork::knobMask},
        {"skin/VolumeMask.png", SkinArtwork::volumeMask},
        {"skin/PreCharset.png", SkinArtwork::charset},
        {"about/Logo.png", IconArtwork::logo},
        {"about/Warning.png", IconArtwork::warning},
        {"app/quillotrope.png", [] { return IconArtwork::appIcon(64); }},
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.push_back({QString("app/hicolor/%1x%1/quillotrope.png").arg(size),
                       [size] { return IconArtwork::appIcon(size); }, false});
    for (int i = 0; i < 4; ++i) {
        out.push_back({QString("tray/Original%1.png").arg(i),
                       [i] { return IconArtwork::trayIcon(i, false); }});
        out.push_back(
            {QString("tray/Muted%1.png").arg(i), [i] { return IconArtwork::trayIcon(i, true); }});
    }
    return out;
}

bool writeQrc(const QDir& dir, const std::vector<Output>& files) {
    QFile f(dir.filePath("skin.qrc"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream s(&f);
    s << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const Output& o : files)
        if (o.compiledIn) s << "  <file>" << o.path << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    return s.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Text of the logo needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) {
        std::fprintf(stderr, "usage: skingen RESOURCES_DIR [--preview FILE.png]\n");
        return 2;
    }
    const QDir dir(args[1]);
    const std::vector<Output> files = outputs();
    for (const Output& o : files) {
        const QString path = dir.filePath(o.path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !o.draw().save(path, "PNG")) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QFile svg(dir.filePath(kAppIconSvg));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(IconArtwork::appIconSvg()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    if (!writeQrc(dir, files)) {
        std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(dir.filePath("skin.qrc")));
        return 1;
    }
    if (args.size() == 4 && !PreviewFrame::render(4).save(args[3], "PNG")) {
        std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
