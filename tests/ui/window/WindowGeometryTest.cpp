#include <gtest/gtest.h>

#include "ui/window/WindowGeometry.h"

namespace {

TEST(WindowGeometry, ShapeIsRectangleAndCircle) {
    const QRegion shape = windowShape();
    struct Px {
        int x, y;
        bool in;
    } cases[] = {
        {0, 0, true},     {79, 0, true},    {0, 93, true},   {79, 93, true},   {0, 94, true},
        {40, 133, true},  {40, 134, false}, {0, 133, false}, {79, 133, false}, {10, 125, false},
        {70, 125, false}, {20, 125, true},  {80, 50, false},
    };
    for (const Px& c : cases)
        EXPECT_EQ(shape.contains(QPoint(c.x, c.y)), c.in) << c.x << "," << c.y;
    // Left/right symmetric about the circle's centre column 40 where the window allows.
    for (int y = 94; y < kWindowHeight; ++y)
        for (int dx = 0; dx < 40; ++dx)
            EXPECT_EQ(shape.contains(QPoint(40 - dx, y)), shape.contains(QPoint(40 + dx, y)))
                << y << " " << dx;
}

TEST(WindowGeometry, Placement) {
    const QSize screen(1024, 768);
    const QRect work(0, 0, 1024, 740);  // a 28-pixel task bar at the bottom
    struct Case {
        std::optional<int> x, y;
        std::optional<QRect> work;
        QPoint expected;
    } cases[] = {
        {{}, {}, work, {944, 606}},
        {{}, {}, std::nullopt, {944, 634}},
        {-50, 10, work, {0, 10}},
        {1034, 10, work, {944, 10}},   // beyond the right edge
        {1014, 10, work, {1014, 10}},  // partly beyond the edge stays
        {1024, 768, work, {1024, 768}},
        {100, {}, work, {100, 606}},  // each coordinate defaults on its own
        {{}, -3, work, {944, 0}},
        {{}, {}, QRect(0, 32, 1024, 736), {944, 634}},  // task bar at the top
        {{}, 800, work, {944, 634}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeWindow(c.x, c.y, c.work, screen), c.expected)
            << c.x.value_or(-999) << "," << c.y.value_or(-999);
}

}  // namespace
