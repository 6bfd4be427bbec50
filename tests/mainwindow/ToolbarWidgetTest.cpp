// picToolbar on the offscreen platform: faces as drawn, clicks through real
// mouse events, Timer1's tick driven by hand, and the fatal error path.
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "mainwindow/pictures/Pictures.h"
#include "mainwindow/toolbar/ToolTipWindow.h"

#include "support/Doubles.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace pelnor {
namespace {

// Each test gets a fresh toolbar with a spy on its commands and a clock that reads the member now,
// so time moves only when a test changes now.
class ToolbarWidgetTest : public ::testing::Test {
protected:
    // Declared before toolbar, which takes it in its initializer; members are built in declaration
    // order.
    test::StrictFatalReporter reporter;
    ToolbarWidget toolbar{reporter};
    // Declared after toolbar so it connects to an object already built; it records every
    // CommandTriggered in order.
    QSignalSpy commands{&toolbar, &ToolbarWidget::CommandTriggered};
    // The toolbar's clock returns this value; adding 4.5 below is enough to make the next tick
    // hide the tooltip.
    double now = 50;

    void SetUp() override {
        // Sizing to the hint gives the 25-pixel height and makes grab() cover every button.
        toolbar.resize(toolbar.sizeHint());
        // The lambda captures this rather than a copy of now, so each later change is seen at the
        // next call.
        toolbar.SetClock([this] { return now; });
    }

    // 12 pixels in from the left edge and 12 down lands inside the 25-pixel-high face.
    static QPoint Centre(int button) { return QPoint(ToolbarButtonLeft(button) + 12, 12); }
    // Columns 1 to 23 of a face: the first and last may lie under a neighbour drawn later.
    QImage FaceOnScreen(int button) {
        // RGB32 matches Expected's format, so QImage equality compares pixels alone.
        return toolbar.grab(QRect(ToolbarButtonLeft(button) + 1, 0, 23, 25))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage Expected(int button, ToolbarFaceState state, bool disconnect = false) {
        // Crops the face pixmap to the same 23 by 25 window that FaceOnScreen grabs.
        return ToolbarFace(button, state, disconnect, 1)
            .toImage()
            .copy(1, 0, 23, 25)
            .convertToFormat(QImage::Format_RGB32);
    }
    QColor PixelOnScreen(int x, int y) { return toolbar.grab(QRect(x, y, 1, 1)).toImage().pixelColor(0, 0); }
    void DragTo(QPoint at) {
        // NoButton as the changing button with LeftButton held is how a drag reaches the widget.
        QMouseEvent move(QEvent::MouseMove, at, toolbar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&toolbar, &move);
    }
    std::vector<ToolbarCommand> Commands() const {
        std::vector<ToolbarCommand> list;
        // The command is the signal's first argument; the order of the list is the order of
        // emission.
        for (const QList<QVariant>& args : commands)
            list.push_back(args.at(0).value<ToolbarCommand>());
        return list;
    }
};

TEST_F(ToolbarWidgetTest, PaintsEachButtonInTheStateLastDrawn) {
    EXPECT_EQ(toolbar.objectName(), "picToolbar");
    EXPECT_EQ(toolbar.height(), 25);
    const QImage all = toolbar.grab().toImage();
    // Pixel (27, 12) is plain grey background between button 0 and button 1.
    EXPECT_EQ(all.pixelColor(27, 12), QColor(192, 192, 192)) << "the gap after button 0";
    for (int button : {0, 7, 18})
        EXPECT_EQ(FaceOnScreen(button), Expected(button, ToolbarFaceState::Up)) << button;

    for (ToolbarFaceState state :
         {ToolbarFaceState::Down, ToolbarFaceState::Disabled, ToolbarFaceState::Up}) {
        // ButtonState returns the same integer passed in, so each state is checked both as a value
        // and as a face.
        toolbar.ChangeToolbarButton(7, int(state));
        EXPECT_EQ(toolbar.ButtonState(7), int(state));
        EXPECT_EQ(FaceOnScreen(7), Expected(7, state)) << int(state);
    }

    // Buttons 5 and 6 share column 165: the face drawn last shows there.
    toolbar.ChangeToolbarButton(6, ToolbarButtonState::Up);
    // Setting 6 and then 5 shows that the face redrawn last wins the shared column, which is why
    // FaceOnScreen leaves out the edge columns.
    EXPECT_EQ(PixelOnScreen(165, 10), QColor(255, 255, 255)) << "left edge of 6, raised";
    toolbar.ChangeToolbarButton(5, ToolbarButtonState::Up);
    EXPECT_EQ(PixelOnScreen(165, 10), QColor(0, 0, 0)) << "right edge of 5, raised";
}

TEST_F(ToolbarWidgetTest, ClickDragOffAndDisabledButtons) {
    // Press on button 3, drag off and release elsewhere: raised again, nothing runs.
    QTest::mousePress(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(3));
    // A press alone sets state 1 and draws the Down face; nothing is emitted yet.
    EXPECT_EQ(toolbar.ButtonState(3), 1);
    EXPECT_EQ(FaceOnScreen(3), Expected(3, ToolbarFaceState::Down));
    DragTo(Centre(5));
    // Leaving the button while still held raises it again.
    EXPECT_EQ(FaceOnScreen(3), Expected(3, ToolbarFaceState::Up));
    QTest::mouseRelease(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(5));
    EXPECT_TRUE(commands.isEmpty());

    // Drag back onto it and release: the command runs once.
    QTest::mousePress(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(3));
    DragTo(Centre(5));
    DragTo(Centre(3));
    QTest::mouseRelease(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(3));
    // The command runs only because the release happens back on the button that was pressed.
    EXPECT_EQ(Commands(), std::vector<ToolbarCommand>{ToolbarCommand::GlobalOptions});
    EXPECT_EQ(FaceOnScreen(3), Expected(3, ToolbarFaceState::Up));

    // A disabled button and a right click do nothing.
    toolbar.ChangeToolbarButton(15, ToolbarButtonState::Disabled);
    QTest::mouseClick(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(15));
    QTest::mouseClick(&toolbar, Qt::RightButton, Qt::NoModifier, Centre(16));
    EXPECT_EQ(FaceOnScreen(15), Expected(15, ToolbarFaceState::Disabled));
    EXPECT_EQ(FaceOnScreen(16), Expected(16, ToolbarFaceState::Up));
    // The count is still 1, so neither the disabled click nor the right click emitted anything.
    EXPECT_EQ(commands.size(), 1);
}

TEST_F(ToolbarWidgetTest, ButtonZeroFaceAndCommandFollowToolbarConnected) {
    QTest::mouseClick(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(0));
    EXPECT_EQ(Commands(), std::vector<ToolbarCommand>{ToolbarCommand::Connect});
    // Without a connection, a click on button 0 sends Connect and greys the button immediately.
    EXPECT_EQ(FaceOnScreen(0), Expected(0, ToolbarFaceState::Disabled)) << "greyed at once";

    toolbar.SetToolbarConnected(true);
    toolbar.ChangeToolbarButton(0, ToolbarButtonState::Up);
    // With the connection flag set, the Up face is the one drawn with true as its third argument.
    EXPECT_EQ(FaceOnScreen(0), Expected(0, ToolbarFaceState::Up, true));
    QTest::mouseClick(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(0));
    EXPECT_EQ(Commands().back(), ToolbarCommand::Disconnect);
    // A Disconnect click leaves the face raised, unlike Connect, which greys it.
    EXPECT_EQ(FaceOnScreen(0), Expected(0, ToolbarFaceState::Up, true));

    // The flag alone does not repaint: the face changes at the next drawing.
    toolbar.SetToolbarConnected(false);
    EXPECT_EQ(FaceOnScreen(0), Expected(0, ToolbarFaceState::Up, true));
    toolbar.ChangeToolbarButton(0, ToolbarButtonState::Up);
    EXPECT_EQ(FaceOnScreen(0), Expected(0, ToolbarFaceState::Up, false));
}

TEST_F(ToolbarWidgetTest, TooltipWindowFollowsTheTicks) {
    ToolbarPointer pointer{true, true, 0, 0};
    // The probe stands in for the real pointer query, so each tick reads X, Y and MainWindowActive
    // from pointer.
    toolbar.SetPointerProbe([&pointer] { return pointer; });
    const QPoint cursor(300, 200);
    QCursor::setPos(cursor);
    toolbar.StartTimer1(1000);
    EXPECT_EQ(toolbar.frmToolTip(), nullptr) << "loaded on first use";

    pointer.X = Centre(5).x();
    pointer.Y = 12;
    // Ticks are called directly instead of waiting for Timer1 to fire.
    toolbar.Timer1_Timer();
    ToolTipWindow* tip = toolbar.frmToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->objectName(), "frmToolTip");
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), "Retrieve Envelopes");
    // While the tip shows, the interval drops from 1000 to 5.
    EXPECT_EQ(toolbar.Timer1().interval(), 5);
    const QPoint at = QCursor::pos(); // as the platform reports it
    EXPECT_EQ(tip->pos(), QPoint(at.x() - 2, at.y() + 18));
    // The window is 4 pixels wider and 2 taller than its label, which sits at (1, 0).
    EXPECT_EQ(tip->size(), tip->lblToolTip()->size() + QSize(4, 2));
    EXPECT_EQ(tip->lblToolTip()->pos(), QPoint(1, 0));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(255, 255, 128));

    pointer.X = Centre(6).x();
    toolbar.Timer1_Timer();
    // Moving to another button while the tip shows changes only the text.
    EXPECT_EQ(tip->Text(), "Retrieve Message Sizes");

    now += 4.5;
    toolbar.Timer1_Timer();
    EXPECT_FALSE(tip->isVisible());
    // Hiding restores the 1000 interval and leaves the timer running.
    EXPECT_EQ(toolbar.Timer1().interval(), 1000);
    EXPECT_TRUE(toolbar.Timer1().isActive());

    // Another application active: the tick does nothing, even with the pointer moved.
    pointer.MainWindowActive = false;
    pointer.X = Centre(7).x();
    toolbar.Timer1_Timer();
    EXPECT_FALSE(tip->isVisible());
    pointer.MainWindowActive = true;
    toolbar.Timer1_Timer();
    EXPECT_EQ(tip->Text(), "Retrieve Headers");
    EXPECT_TRUE(tip->isVisible());

    // A press hides it; HideToolTip hides it too.
    QTest::mousePress(&toolbar, Qt::LeftButton, Qt::NoModifier, Centre(7));
    EXPECT_FALSE(tip->isVisible());
    QTest::mouseRelease(&toolbar, Qt::LeftButton, Qt::NoModifier, QPoint(28, 12));
    pointer.X = Centre(8).x();
    toolbar.Timer1_Timer();
    // A press hides the tip only until the next tick finds the pointer over a button.
    EXPECT_TRUE(tip->isVisible());
    toolbar.HideToolTip();
    EXPECT_FALSE(tip->isVisible());
    // HideToolTip also clears the shown flag that Control keeps.
    EXPECT_FALSE(toolbar.Control().TooltipShown());
}

TEST_F(ToolbarWidgetTest, ShowToolbarHidesAndShows) {
    QWidget window;
    toolbar.setParent(&window);
    // isVisible needs a shown ancestor, hence the parent window.
    window.show();
    toolbar.ShowToolbar(false);
    EXPECT_FALSE(toolbar.isVisible());
    toolbar.ShowToolbar(true);
    EXPECT_TRUE(toolbar.isVisible());
    // The window is destroyed first and would delete its child, a fixture member, so the toolbar
    // is detached beforehand.
    toolbar.setParent(nullptr);
}

TEST_F(ToolbarWidgetTest, FailureGoesToTheFatalReportWithTheRoutineName) {
    reporter.Expected = true;
    try {
        // Button 19 is out of range, so the error path reports SubscriptOutOfRange.
        toolbar.ChangeToolbarButton(19, 0);
        // Reached only if ChangeToolbarButton returned instead of ending the program.
        FAIL() << "the program should have ended";
    } catch (const test::ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "frmMain");
        EXPECT_EQ(ended.Procedure, "ChangeToolbarButton");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::SubscriptOutOfRange);
    }
}

} // namespace
} // namespace pelnor

namespace pelnor {
namespace {

// A screen reader finds the painted toolbar's buttons: named as their tooltips,
// disabled while greyed, and pressable, which runs what a click runs.
TEST_F(ToolbarWidgetTest, AssistiveTechnologyFindsNamesAndPressesEachButton) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&toolbar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ToolBar);
    ASSERT_EQ(bar->childCount(), ToolbarButtonCount);
    // Disabled before the loop so that the state check covers button 15.
    toolbar.ChangeToolbarButton(15, ToolbarButtonState::Disabled);
    for (int button = 0; button < ToolbarButtonCount; ++button) {
        QAccessibleInterface* item = bar->child(button);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(item->parent(), bar);
        EXPECT_EQ(bar->indexOfChild(item), button);
        // The names are the tooltip texts with the connection flag false.
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), ToolbarTooltipText(button, false));
        EXPECT_EQ(item->state().disabled, button == 15) << button;
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
    }
    const QPoint middle = toolbar.mapToGlobal(Centre(7));
    // childAt takes global screen coordinates, hence mapToGlobal.
    EXPECT_EQ(bar->childAt(middle.x(), middle.y()), bar->child(7));

    bar->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    bar->child(15)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // greyed: nothing
    toolbar.SetToolbarConnected(true);
    // The name follows the connection flag at once, although the painted face waits for the next
    // drawing.
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), QStringLiteral("Disconnect"));
    bar->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Only two commands: the press on greyed button 15 emitted nothing.
    EXPECT_EQ(Commands(),
              (std::vector<ToolbarCommand>{ToolbarCommand::RetrieveHeaders, ToolbarCommand::Disconnect}));
    EXPECT_EQ(toolbar.ButtonState(7), ToolbarButtonState::Up);
}

} // namespace
} // namespace pelnor
