// The options dialog in the real program: opened from the tray menu, a colour dragged from one
// swatch onto another with Auto-apply on recolours the window on screen at once, is stored at
// once, and stays after Cancel.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "E2eProgram.h"
#include "settings/SettingsStore.h"

namespace {

QImage grabWindow(qulonglong id, QSize size) {
    const QByteArray rgb =
        rigCommand("import", {"-window", QString::number(id), "-depth", "8", "rgb:-"});
    if (rgb.size() != size.width() * size.height() * 3) return {};
    return QImage(reinterpret_cast<const uchar*>(rgb.constData()), size.width(), size.height(),
                  size.width() * 3, QImage::Format_RGB888)
        .copy();
}

// The centre of a colour swatch: a filled square of exactly this colour, 10 to 30 pixels wide
// (the gradient samples, which also hold the volume colours, have no such square).
std::optional<QPoint> swatchCentre(const QImage& image, QRgb color) {
    const auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    };
    QSet<qint64> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!is(x, y) || seen.contains(qint64(y) * 65536 + x)) continue;
            QRect box;
            int count = 0;
            QList<QPoint> todo{{x, y}};
            seen.insert(qint64(y) * 65536 + x);
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                box |= QRect(p, QSize(1, 1));
                ++count;
                for (QPoint n :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    const qint64 key = qint64(n.y()) * 65536 + n.x();
                    if (is(n.x(), n.y()) && !seen.contains(key)) {
                        seen.insert(key);
                        todo << n;
                    }
                }
            }
            if (box.width() >= 10 && box.width() <= 30 &&
                std::abs(box.width() - box.height()) <= 2 && count == box.width() * box.height())
                return box.center();
        }
    return std::nullopt;
}

int countNear(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(color)) <= 2 && std::abs(qGreen(p) - qGreen(color)) <= 2 &&
                 std::abs(qBlue(p) - qBlue(color)) <= 2;
        }
    return n;
}

void xdo(const QStringList& args) {
    rigCommand("xdotool", args);
}

TEST(OptionsE2e, DraggedColourWithAutoApplyRecoloursTheWindow) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test rig (scripts/rig start)";
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const std::optional<QRect> icon = waitForTrayIcon(program);
    ASSERT_TRUE(icon);

    // Tray menu, from its last item up: Exit, About..., Multimedia..., Options...
    const QPoint c = icon->center();
    ASSERT_TRUE(openMenu(program, [&] {
        xdo({"mousemove", QString::number(c.x()), QString::number(c.y()), "click", "3"});
    }));
    xdo({"key", "--delay", "100", "Up", "Up", "Up", "Up", "Return"});
    qulonglong dialog = 0;
    ASSERT_TRUE(waitUntil([&] { return (dialog = findWindowByName("^Options$")) != 0; }))
        << "the options dialog did not open";
    QThread::msleep(300);

    const QSize dialogSize = windowGeometry(dialog).size();
    const QImage dialogPixels = grabWindow(dialog, dialogSize);
    ASSERT_FALSE(dialogPixels.isNull());
    // The default scheme's swatches: "High volume", "Mid volume" and "Low volume" below the
    // "Background" one, one row apart.
    const auto high = swatchCentre(dialogPixels, qRgb(255, 151, 151));
    const auto mid = swatchCentre(dialogPixels, qRgb(255, 255, 0));
    const auto low = swatchCentre(dialogPixels, qRgb(13, 255, 13));
    ASSERT_TRUE(high && mid && low) << "colour swatches not found";
    const QPoint background = *high - (*mid - *high);

    const QRgb green = qRgb(13, 254, 13);  // the body's grey 191 times the low-volume colour
    const int before = countNear(program.grab(), green);

    // Drag "Low volume" onto "Background".
    const QString win = QString::number(dialog);
    xdo({"mousemove", "--window", win, QString::number(low->x()), QString::number(low->y())});
    xdo({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step) {
        const QPoint p = *low + (background - *low) * step / 8;
        xdo({"mousemove", "--window", win, QString::number(p.x()), QString::number(p.y())});
        QThread::msleep(40);
    }
    QThread::msleep(200);
    xdo({"mouseup", "1"});

    int after = before;
    EXPECT_TRUE(waitUntil([&] {
        return (after = countNear(program.grab(), green)) > before + 2000;
    })) << "green pixels before "
        << before << ", after " << after;
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readInteger(SettingsStore::colorsKey(), "FBkgColor"), 0x0DFF0D);

    // Cancel keeps what Auto-apply passed on.
    const qulonglong open = findWindowByName("^Options$");
    ASSERT_NE(open, 0u) << program.Output().toStdString();
    xdo({"windowactivate", "--sync", QString::number(open)});
    xdo({"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return findWindowByName("^Options$") == 0; }));
    EXPECT_GT(countNear(program.grab(), green), before + 2000);

    ASSERT_TRUE(openMenu(program, [&] {
        xdo({"mousemove", QString::number(c.x()), QString::number(c.y()), "click", "3"});
    }));
    xdo({"key", "--delay", "100", "Up", "Return"});
    EXPECT_TRUE(program.waitForExit());
}

}  // namespace
