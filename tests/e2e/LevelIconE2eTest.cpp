// The tray icon that shows the level, in both kinds of tray on the rig: its pixels at two
// volumes and muted, against the picture drawn at the icon's size, and how often a storm of
// outside changes makes the program hand the tray a new icon.
#include <gtest/gtest.h>

#include "E2eProgram.h"
#include "NotifierPanel.h"
#include "common/TrayIcons.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "skin/LevelIcon.h"

namespace {

struct Shown {
    int percent;
    bool muted;
};
// Two volumes a few steps apart, then muted.
const Shown kShown[] = {{20, false}, {80, false}, {80, true}};

void showOnSink(const Shown& s) {
    setSinkMute(s.muted);
    const int v = int(s.percent * 65535LL / 100);
    setSinkVolume(v, v);
}

QImage expected(int size, const Shown& s) {
    return LevelIcon::image(size, LevelIcon::stepOf(s.percent), s.muted);
}

class LevelIconE2e : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        SettingsStore store(program.settingsFile());
        store.writeInteger(SettingsStore::colorsKey(), SettingsName::TrayIconOriginal,
                           TrayIcons::level);
        store.writeInteger(SettingsStore::colorsKey(), SettingsName::TrayIconMuted,
                           TrayIcons::level);
    }
    E2eProgram program;
};

// The embedded icon as the X server shows it: every pixel the picture draws is on the screen
// as drawn (the tray's background shows through the rest).
TEST_F(LevelIconE2e, TheXEmbedIconShowsTheLevelAndMute) {
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    std::optional<QRect> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = trayIconGeometry(program)).has_value(); }));
    // Qt paints the icon centred in the tray's slot, at the slot's short side.
    const int side = std::min(icon->width(), icon->height());
    const QRect picture(icon->x() + (icon->width() - side) / 2,
                        icon->y() + (icon->height() - side) / 2, side, side);
    const auto grab = [&] {
        QImage image;
        image.loadFromData(rigCommand(
            "import",
            {"-window", "root", "-crop",
             QStringLiteral("%1x%2+%3+%4").arg(side).arg(side).arg(picture.x()).arg(picture.y()),
             "png:-"}));
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const auto matches = [&](const QImage& want) {
        const QImage got = grab();
        if (got.size() != want.size()) return false;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (qAlpha(want.pixel(x, y)) == 255 &&
                    (got.pixel(x, y) & 0xffffff) != (want.pixel(x, y) & 0xffffff))
                    return false;
        return true;
    };
    for (const Shown& s : kShown) {
        showOnSink(s);
        EXPECT_TRUE(waitUntil([&] { return matches(expected(side, s)); }, 3000))
            << s.percent << " %" << (s.muted ? " muted" : "") << " at " << side << " px";
    }
}

TEST_F(LevelIconE2e, TheNotifierItemShowsTheLevelAndAStormRedrawsItOnlyOnNewSteps) {
    NotifierPanel panel;
    ASSERT_TRUE(panel.ready());
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    QString service;
    ASSERT_TRUE(waitUntil([&] { return !(service = NotifierPanel::itemService()).isEmpty(); }));

    for (const Shown& s : kShown) {
        showOnSink(s);
        const auto matches = [&] {
            const QList<QImage> images = NotifierPanel::itemPixmaps(service);
            for (const QImage& image : images)
                if (image != expected(image.width(), s)) return false;
            return !images.isEmpty();
        };
        EXPECT_TRUE(waitUntil(matches, 3000)) << s.percent << " %" << (s.muted ? " muted" : "");
    }
    setSinkMute(false);
    setSinkVolume(0, 0);
    QThread::msleep(500);

    // 200 changes from another program, from silence to full volume: a new icon for each
    // step, not for each change.
    QProcess monitor;
    monitor.start("dbus-monitor", {"--session",
                                   "type='signal',interface='org.kde.StatusNotifierItem',"
                                   "member='NewIcon'"});
    ASSERT_TRUE(monitor.waitForStarted());
    QByteArray seen;
    ASSERT_TRUE(waitUntil([&] {
        monitor.waitForReadyRead(50);
        seen += monitor.readAll();
        return seen.contains("NameLost");
    }));
    for (int i = 1; i <= 200; ++i) {
        const int v = int(i * 65535LL / 200);
        setSinkVolume(v, v);
    }
    QThread::msleep(800);
    while (monitor.waitForReadyRead(100)) seen += monitor.readAll();
    monitor.kill();
    monitor.waitForFinished();
    const int newIcons = int(seen.count("member=NewIcon"));
    EXPECT_GE(newIcons, 1);
    EXPECT_LE(newIcons, LevelIcon::levelSteps) << "redrawn for changes within a step";
    const QList<QImage> images = NotifierPanel::itemPixmaps(service);
    ASSERT_FALSE(images.isEmpty());
    EXPECT_EQ(images.first(), expected(images.first().width(), {100, false}));
}

}  // namespace
