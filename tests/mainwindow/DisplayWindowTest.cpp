// frmDisplay as the program builds it, beside the real main window: menus and
// shortcuts, placement and size in twips, the resize rule, the Copy item, the
// font dialog and the focus given back to the grid (offscreen platform).
#include "mainwindow/MainWindowRig.h"

#include "config/IniFile.h"
#include "mainwindow/TextDisplayWindow.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace pelnor::test {
namespace {

// Twips in one pixel as these tests count them: a window moved to x 40 is stored as 600 twips, and
// the EXPECT_NEAR checks below allow one pixel's worth of difference.
constexpr int Twips = 15;

// Each test gets a fresh MainWindowRig. The helpers reach the display window, its controller and
// the options through the program, so they see whatever the last ShowText opened.
class DisplayWindowTest : public ::testing::Test {
protected:
    // The window of the current opening.
    DisplayForm& Window() {
        // Form() is null while the window is unloaded, as it is after Exit, so call Show before
        // Window() or Text().
        DisplayForm* form = rig.Program().DisplayWindow().Form();
        EXPECT_NE(nullptr, form) << "the display window is not loaded";
        return *form;
    }
    TextDisplayWindow& Control() { return rig.Program().DisplayWindow(); }
    MessageDisplay& Display() { return rig.Program().Display(); }
    GlobalOptions& Options() { return rig.State().Options; }
    QPlainTextEdit& Text() { return *Window().TextBox(); }
    // The default message has a Latin-1 é and a 0x80 byte. The two expected texts below show them
    // as é and €, and the CRLF line ends as LF.
    void Show(const std::string& text = "From: a@x\r\nSubject: caf\xe9\r\n\r\nPrice: \x80 5\r\n") {
        Display().ShowText("Selected Message", text);
        // Wait until the window is exposed, so that geometry, focus and key tests act on a mapped
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    }

    MainWindowRig rig;
};

// The readable view of the default message, and the bytes as received.
const QString ReadableText = QStringLiteral("From:    a@x\nSubject: caf\u00e9\n\nPrice: \u20ac 5\n");
// The readable view pads "From:" to the width of "Subject: " (9 characters). The source view keeps
// the header lines as they arrived.
const QString SourceText = QStringLiteral("From: a@x\nSubject: caf\u00e9\n\nPrice: \u20ac 5\n");

TEST_F(DisplayWindowTest, HasItsMenusAndShowsTheMessageReadableByDefault) {
    Show();
    EXPECT_EQ("frmDisplay", Window().objectName().toStdString());
    EXPECT_EQ("Selected Message", FromQt(Window().windowTitle()));
    // Object names paired with their captions; the & marks the access key each caption offers.
    const std::pair<const char*, const char*> items[] = {{"mnuSave", "&Save"},
                                                         {"mnuSaveAs", "Save &As"},
                                                         {"mnuExit", "E&xit"},
                                                         {"mnuCopy", "&Copy"},
                                                         {"mnuSelectAll", "Select &All"},
                                                         {"mnuFont", "&Font and Style..."},
                                                         {"mnuReadableView", "&Readable View"}};
    for (const auto& [name, caption] : items) {
        ASSERT_NE(nullptr, Window().Action(name)) << name;
        EXPECT_EQ(caption, Window().Action(name)->text().toStdString());
    }
    QStringList menus;
    for (QAction* menu : Window().menuBar()->actions())
        menus << menu->text();
    // The four menu access keys F, E, V and o are all different.
    EXPECT_EQ(QStringList({"&File", "&Edit", "&View", "F&ormat"}), menus) << "no access key used twice";
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+C")), Window().Action("mnuCopy")->shortcut());
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+A")), Window().Action("mnuSelectAll")->shortcut());
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+U")), Window().Action("mnuReadableView")->shortcut());
    EXPECT_TRUE(Window().Action("mnuReadableView")->isChecked());
    EXPECT_EQ(ReadableText, Text().toPlainText());
    EXPECT_TRUE(Text().isReadOnly());
    EXPECT_EQ(TextDisplayWindow::DefaultFont().pointSizeF(), Text().font().pointSizeF());
    // The default font is 9.75 points, both through DefaultFont and as a literal.
    EXPECT_EQ(9.75, Text().font().pointSizeF());
    EXPECT_TRUE(rig.Window().isVisible()) << "modeless: the main window stays";
}

// Ctrl+U and the menu item switch between the views, whichever has the focus.
TEST_F(DisplayWindowTest, CtrlUAndTheMenuItemSwitchBetweenTheViews) {
    Show();
    QAction* readable = Window().Action("mnuReadableView");
    Text().setFocus();
    // With the text box focused, Ctrl+U shows the source view and stores ReadableView as 0.
    // Triggering the item returns to the readable view and stores 1.
    QTest::keyClick(&Text(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(SourceText, Text().toPlainText());
    EXPECT_FALSE(readable->isChecked());
    EXPECT_EQ(0, Options().ReadableView);

    readable->trigger();
    EXPECT_EQ(ReadableText, Text().toPlainText());
    EXPECT_TRUE(readable->isChecked());
    EXPECT_EQ(1, Options().ReadableView);

    // The same shortcut works when the shortcut event goes to the window rather than the text box.
    QTest::keyClick(&Window(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(SourceText, Text().toPlainText());
    // A new message keeps the source view, so its CRLFs show as plain LF lines with no padding.
    Show("Subject: next\r\n\r\nbody\r\n"); // the next message keeps the view
    EXPECT_EQ(QStringLiteral("Subject: next\n\nbody\n"), Text().toPlainText());
}

// The source view shows the bytes as received: UTF-8 when they are, else Windows-1252.
TEST_F(DisplayWindowTest, TheSourceViewReadsUtf8ElseWindows1252) {
    // Set before any Show, so that every case opens straight into the source view.
    Options().ReadableView = 0;
    // The first case is valid UTF-8, including two CJK characters. The second has bytes FC, DF and
    // 80, which are not valid UTF-8, so they must read as Windows-1252: ü, ß and €.
    const std::pair<std::string, QString> cases[] = {
        {"Subject: Gr\xC3\xBC\xC3\x9F"
         "e \xE4\xB8\xAD\xE6\x96\x87\r\n",
         QStringLiteral("Subject: Gr\u00fc\u00dfe \u4e2d\u6587\n")},
        {"Subject: Gr\xFC\xDF"
         "e \x80\r\n",
         QStringLiteral("Subject: Gr\u00fc\u00dfe \u20ac\n")},
    };
    for (const auto& [bytes, shown] : cases) {
        Show(bytes);
        EXPECT_EQ(shown, Text().toPlainText());
        EXPECT_FALSE(Window().Action("mnuReadableView")->isChecked());
    }
}

// A window title has no access keys: "&" shows once. Each save names only its own
// file, though the window is activated again between the saves.
TEST_F(DisplayWindowTest, TheCaptionShowsAFileNameAsItIsAndOnlyTheLastSave) {
    Show();
    // The file names hold a single &, a double && and UTF-8 bytes; each must show in the title
    // exactly as written.
    for (const std::string file :
         {"/home/me/a&b.txt", "/home/me/c&&d.txt", "/home/me/M\xC3\xA4rz \xE4\xB8\xAD.txt"}) {
        Display().SetDisplayCaption(Display().RecordedCaption() + " (Saved in " + file + ")");
        // Moving activation to the main window and back must not bring back an older title.
        rig.Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Window()));
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        EXPECT_EQ(QString::fromStdString("Selected Message (Saved in " + file + ")"), Window().windowTitle());
        // The recorded caption stays the bare one, so each save's title is built from it and not
        // from the previous save's title.
        EXPECT_EQ("Selected Message", Display().RecordedCaption());
    }
    // A caption set by ShowText replaces the saved-in title in both the window and the controller.
    Display().ShowText("Headers of Selected Message & more", "text");
    EXPECT_EQ("Headers of Selected Message & more", FromQt(Window().windowTitle()));
    EXPECT_EQ("Headers of Selected Message & more", Control().Caption());
}

TEST_F(DisplayWindowTest, FirstShownCentredOnTheMainWindowThenWhereItWasClosed) {
    MainWindow& main = rig.Window();
    Show();
    // The default size is 6765 × 6135 twips, centred on the main window. For example, left =
    // main.Left + (main.Width − 6765) / 2.
    EXPECT_EQ(6765, Control().Width());
    EXPECT_EQ(6135, Control().Height());
    EXPECT_NEAR(main.Left() + (main.Width() - 6765) / 2, Control().Left(), Twips);
    EXPECT_NEAR(main.Top() + (main.Height() - 6135) / 2, Control().Top(), Twips);

    // The user moves and sizes it, then closes it with Exit.
    Window().move(40, 60);
    // 500 pixels are stored as 500 × 15 + 120 = 7620 twips. QTRY waits for the resize to arrive.
    Window().resize(500, 400);
    QTRY_COMPARE(Options().DisplayWidth, 500 * Twips + 120);
    // The height is taken as stored rather than computed, then compared after the reopen.
    const int height = Options().DisplayHeight;
    // Exit unloads the form and stores its position in twips; focus then returns to the grid.
    Window().Action("mnuExit")->trigger();
    EXPECT_EQ(nullptr, Control().Form()) << "unloaded";
    EXPECT_EQ(40 * Twips, Options().DisplayLeft);
    EXPECT_EQ(60 * Twips, Options().DisplayTop);
    EXPECT_EQ(500 * Twips + 120, Options().DisplayWidth);
    EXPECT_EQ(height, Options().DisplayHeight);
    QTRY_COMPARE(main.focusWidget(), static_cast<QWidget*>(&rig.Grid()));

    // On reopening, the stored twips are applied again: position 40,60 and width 500 pixels.
    Show("next");
    EXPECT_EQ(QPoint(40, 60), Window().pos());
    EXPECT_EQ(500, Window().width());
    EXPECT_EQ(height, Control().Height());
    EXPECT_EQ(QStringLiteral("next"), Text().toPlainText());
}

TEST_F(DisplayWindowTest, ARememberedTopOfZeroLeavesTheTopWhereTheNewWindowHasIt) {
    // A fresh form shown on its own gives the y that a new window gets with no placement applied.
    DisplayForm fresh(nullptr);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    // A stored top of 0 leaves y alone, while the left of 3000 twips is still applied as 200
    // pixels.
    Options().DisplayTop = 0;
    Options().DisplayLeft = 3000;
    Show();
    EXPECT_EQ(3000 / Twips, Window().x());
    EXPECT_EQ(fresh.y(), Window().y());
}

TEST_F(DisplayWindowTest, TheTextBoxFollowsTheWindowAndNeverGoesBelowZero) {
    Show();
    const int menu = Window().menuWidget()->height();
    Window().resize(420, 300);
    // The twips are rounded to the nearest pixel by adding 7 before dividing by 15. For a
    // 420-pixel window: (6300 + 120 − 100 + 7) / 15 = 421.
    QTRY_COMPARE(Text().width(), (420 * Twips + 120 - 100 + 7) / Twips);
    EXPECT_EQ(((300 - menu) * Twips + 715 - 750 + 7) / Twips, Text().height());
    EXPECT_EQ(QPoint(0, 0), Text().pos());

    // Here the height formula gives 730 − 750 = −20 twips. The text box is held at 0 instead, and
    // the window stays open.
    Window().resize(420, menu + 1); // 730 twips high
    QTRY_COMPARE(Options().DisplayHeight, Twips + 715);
    EXPECT_EQ(0, Text().height());
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(DisplayWindowTest, CopyIsOfferedOnlyWithASelection) {
    Show();
    QAction* copy = Window().Action("mnuCopy");
    // Copy starts disabled because nothing is selected. The "before" marker shows that Ctrl+C then
    // leaves the clipboard unchanged.
    EXPECT_FALSE(copy->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Text().setFocus();
    QTest::keyClick(&Text(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(QStringLiteral("before"), QApplication::clipboard()->text());

    // Shift+End selects the first line; the key's release enables Copy.
    QTest::keyClick(&Text(), Qt::Key_End, Qt::ShiftModifier);
    // QTRY because Copy is enabled on the key's release, which may arrive after keyClick returns.
    QTRY_VERIFY(copy->isEnabled());
    QTest::keyClick(&Text(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("From:    a@x"), QApplication::clipboard()->text());

    // A click puts the cursor down without a selection.
    QTest::mouseClick(Text().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!copy->isEnabled());

    // Select All enables Copy at once, with no wait needed.
    QTest::keyClick(&Text(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(ReadableText, QApplication::clipboard()->text());

    // Copy copies what is shown: the source view's text once it is on show.
    QTest::keyClick(&Text(), Qt::Key_U, Qt::ControlModifier);
    // Switching the view replaces the text, which drops the selection.
    EXPECT_FALSE(copy->isEnabled()) << "the new text has no selection";
    QTest::keyClick(&Text(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Text(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(SourceText, QApplication::clipboard()->text());
}

// The Online and Message commands are built: without a session they quietly do
// nothing rather than saying they are not available.
TEST(DisplayCommandItems, RunTheirCommandsWithoutABox) {
    MainWindowRig rig;
    // Each command runs with no session open. None may show a box, leave the session busy or open
    // the display window.
    for (const MenuCommand command :
         {MenuCommand::RetrieveEnvelopes, MenuCommand::RetrieveSizes, MenuCommand::RetrieveHeaders,
          MenuCommand::Header, MenuCommand::Message, MenuCommand::PartOfMessage})
        rig.Window().RunCommand(command);
    EXPECT_TRUE(rig.Boxes.Shown.empty());
    EXPECT_FALSE(rig.State().Session.Busy);
    EXPECT_EQ(nullptr, rig.Program().DisplayWindow().Form());
}

// Answers the next font dialog: with a font, or Cancel.
void AnswerFontDialog(const QFont* font) {
    // Queued before the menu item is triggered: the zero-delay timer fires inside the font
    // dialog's modal loop, while trigger has not yet returned.
    QTimer::singleShot(0, [font] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        // ASSERT here returns only from this lambda; the dialog would then stay open.
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("ComDial", dialog->objectName().toStdString());
        // A null font stands for Cancel.
        if (font == nullptr) {
            dialog->reject();
            return;
        }
        dialog->setCurrentFont(*font);
        dialog->accept();
    });
}

TEST_F(DisplayWindowTest, CancellingTheFontDialogChangesNothing) {
    Show();
    const QFont before = Text().font();
    AnswerFontDialog(nullptr);
    Window().Action("mnuFont")->trigger();
    EXPECT_EQ(before, Text().font());
    // A cancelled dialog leaves FontSelected off and FontName empty.
    EXPECT_FALSE(Options().FontSelected);
    EXPECT_EQ("", Options().FontName);
}

// An installed face in its bold italic style, as the font dialog lists it.
QFont BoldItalicFont(int points) {
    // Returns the first family that lists a style both bold and italic. If none exists, the QFont
    // is empty and the caller checks for an empty family.
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family))
            if (QFontDatabase::bold(family, style) && QFontDatabase::italic(family, style))
                return QFontDatabase::font(family, style, points);
    return {};
}

// A run of the program on a folder, started as main() starts it.
std::unique_ptr<PelnorProgram> StartProgram(const std::string& folder, MessageBoxes& boxes) {
    // EXPECT rather than ASSERT, because gtest's ASSERT works only in functions returning void.
    auto program = std::make_unique<PelnorProgram>(folder, &boxes);
    EXPECT_TRUE(program->Start(""));
    return program;
}

TEST(DisplayWindowRestart, TheChosenFontIsStoredAndUsedAfterARestart) {
    TempFolder folder;
    WriteAccountsIni(folder.Path().string(), TwoAccounts());
    ScriptedMessageBoxes boxes;
    const QFont chosen = BoldItalicFont(14);
    ASSERT_FALSE(chosen.family().isEmpty()) << "no installed face has a bold italic style";
    {
        auto first = StartProgram(folder.Path().string(), boxes);
        first->Display().ShowText("Selected Message", "text");
        AnswerFontDialog(&chosen);
        first->DisplayWindow().Form()->Action("mnuFont")->trigger();
        const QFont shown = first->DisplayWindow().Form()->TextBox()->font();
        EXPECT_EQ(chosen.family(), shown.family());
        EXPECT_EQ(14, shown.pointSizeF());
        EXPECT_TRUE(shown.bold() && shown.italic());
        const GlobalOptions& options = first->State().Options;
        EXPECT_TRUE(options.FontSelected);
        EXPECT_EQ(FromQt(chosen.family()), options.FontName);
        EXPECT_EQ(14, options.FontSize);
        // Bold and italic are stored as −1 when on.
        EXPECT_EQ(-1, options.FontBold);
        EXPECT_EQ(-1, options.FontItalic);
        // Closing the form stores its state, and QueryClose writes pelnor.ini. The inner scope
        // ends the first run before the second run reads the file.
        first->DisplayWindow().Form()->close();
        ASSERT_TRUE(first->QueryClose()); // writes pelnor.ini
    }
    auto second = StartProgram(folder.Path().string(), boxes);
    second->Display().ShowText("Selected Message", "text");
    const QFont shown = second->DisplayWindow().Form()->TextBox()->font();
    EXPECT_EQ(chosen.family(), shown.family());
    EXPECT_EQ(14, shown.pointSizeF());
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(shown.italic());
    // No message box appears in either run.
    EXPECT_TRUE(boxes.Shown.empty());
}

// The source view is remembered in pelnor.ini only while it is chosen; the
// readable view, the default, leaves no line.
TEST(DisplayWindowRestart, TheChosenViewIsStoredOnlyWhenNotTheDefault) {
    // An encoded-word subject: the readable view decodes it to café, while the source view shows
    // it raw.
    const std::string Encoded = "Subject: =?UTF-8?Q?caf=C3=A9?=\r\n\r\nbody\r\n";
    TempFolder folder;
    WriteAccountsIni(folder.Path().string(), TwoAccounts());
    const std::string ini = (folder.Path() / "pelnor.ini").string();
    ScriptedMessageBoxes boxes;
    // Source comes first, so the readable pass also shows that switching back removes the line the
    // first pass wrote.
    for (const bool source : {true, false}) {
        SCOPED_TRACE(source ? "source" : "readable");
        {
            auto first = StartProgram(folder.Path().string(), boxes);
            first->Display().ShowText("Selected Message", Encoded);
            QAction* readable = first->DisplayWindow().Form()->Action("mnuReadableView");
            // Trigger only when the item is in the wrong state: checked when source is wanted, or
            // unchecked when readable is wanted.
            if (readable->isChecked() == source)
                readable->trigger();
            first->DisplayWindow().Form()->close();
            ASSERT_TRUE(first->QueryClose()); // writes pelnor.ini
        }
        // Read as binary so that the CRLF around the line stays for the match.
        std::ifstream file(ini, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(source, text.find("\r\nOptReadableView=0\r\n") != std::string::npos) << text;
        EXPECT_EQ(source, text.find("OptReadableView") != std::string::npos);

        auto second = StartProgram(folder.Path().string(), boxes);
        second->Display().ShowText("Selected Message", Encoded);
        // The second run opens in whichever view the first run stored, or in the readable default
        // when no line is stored.
        EXPECT_EQ(!source, second->DisplayWindow().Form()->Action("mnuReadableView")->isChecked());
        EXPECT_EQ(source ? QStringLiteral("Subject: =?UTF-8?Q?caf=C3=A9?=\n\nbody\n")
                         : QStringLiteral("Subject: caf\u00e9\n\nbody\n"),
                  second->DisplayWindow().Form()->TextBox()->toPlainText());
        second->DisplayWindow().Form()->close();
    }
    EXPECT_TRUE(boxes.Shown.empty());
}

} // namespace
} // namespace pelnor::test
