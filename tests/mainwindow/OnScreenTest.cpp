#include "mainwindow/OnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Windows placed around the screen: each ends inside its available area, the
// title bar corner first when the window is larger; one inside stays put.
TEST(KeepOnScreen, BringsTheFrameOntoTheScreenAndLeavesAWindowOnItAlone) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint Placed;
        QSize Size;
        QPoint Expected;
    };
    const Case cases[] = {
        {{-2000, -3000}, {300, 200}, area.topLeft()},
        {{area.right() + 5000, area.bottom() + 5000},
         {300, 200},
         {area.right() + 1 - 300, area.bottom() + 1 - 200}},
        {{area.left() + 10, area.top() - 40}, {300, 200}, {area.left() + 10, area.top()}},
        {{area.left() + 37, area.top() + 23}, {300, 200}, {area.left() + 37, area.top() + 23}},
        {{area.left() + 50, area.top() + 50}, area.size() + QSize(400, 300), area.topLeft()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Placed.x() << "," << c.Placed.y());
        QWidget window;
        window.resize(c.Size);
        window.move(c.Placed);
        KeepOnScreen(window);
        EXPECT_EQ(c.Expected, window.frameGeometry().topLeft());
    }
}

} // namespace
} // namespace pelnor::test
