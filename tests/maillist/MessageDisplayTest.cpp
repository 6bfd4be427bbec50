// The display window's rules on a recording window: placement and size in
// twips, the resize rule, closing, the font and the Copy item.

#include "maillist/MessageDisplay.h"
#include "session/Pop3Engine.h"
#include "support/Doubles.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelnor::test {
namespace {

// Records every call the display makes on its window, so the tests can read back placement, text,
// font, selection and clipboard. Create resets the state as a fresh load would: design size and
// caption, empty text and the default font.
class RecordingDisplayWindow : public DisplayWindowControl {
public:
    // Top 300 and left 450 are where a newly created window sits. A case that remembers only one
    // coordinate expects the other to stay at one of these values.
    int TopValue = 300, LeftValue = 450, WidthValue = 0, HeightValue = 0;
    std::string CaptionText, Text;
    bool Shown = false;
    int Creates = 0;
    // -1 means the text box has never been sized, which a fitted size cannot be since fitting
    // stops at zero.
    int BoxWidth = -1, BoxHeight = -1;
    std::optional<DisplayFont> Font; // nullopt: the default font
    // The font the dialog was opened with, captured on each ChooseFont call even when the dialog
    // is then cancelled.
    std::optional<DisplayFont> Preset;
    std::optional<DisplayFont> Choice; // nullopt: the dialog is cancelled
    bool CopyEnabled = true;
    // Stays nullopt until the display first sets the Readable view check, so a test can tell unset
    // from off.
    std::optional<bool> ReadableChecked;
    // Every SetText clears this, and SelectAll sets it only when there is text, so a new text
    // never starts with a selection.
    bool Selection = false;
    std::vector<std::string> Clipboard;

    void Create() override {
        ++Creates;
        WidthValue = MessageDisplay::DesignWidth;
        HeightValue = MessageDisplay::DesignHeight;
        CaptionText = MessageDisplay::DesignCaption;
        Text.clear();
        Font.reset();
    }
    int Top() const override { return TopValue; }
    int Left() const override { return LeftValue; }
    int Width() const override { return WidthValue; }
    int Height() const override { return HeightValue; }
    void MoveTop(int twips) override { TopValue = twips; }
    void MoveLeft(int twips) override { LeftValue = twips; }
    void SetWidth(int twips) override { WidthValue = twips; }
    void SetHeight(int twips) override { HeightValue = twips; }
    std::string Caption() const override { return CaptionText; }
    void SetCaption(const std::string& caption) override { CaptionText = caption; }
    void SetText(const std::string& text) override {
        Text = text;
        Selection = false;
    }
    void SetReadableViewChecked(bool checked) override { ReadableChecked = checked; }
    void ShowModeless() override { Shown = true; }
    void Unload() override { Shown = false; }
    void SetTextBoxSize(int width, int height) override {
        BoxWidth = width;
        BoxHeight = height;
    }
    void SetTextFont(const DisplayFont& font) override { Font = font; }
    // Stands in for the font dialog. It records the preset; with a Choice it writes that back into
    // font and reports acceptance, and without one it leaves font untouched and returns false.
    bool ChooseFont(DisplayFont& font) override {
        Preset = font;
        if (!Choice)
            return false;
        font = *Choice;
        return true;
    }
    void SetCopyEnabled(bool enabled) override { CopyEnabled = enabled; }
    bool SelectionEmpty() const override { return !Selection; }
    void SelectAll() override { Selection = !Text.empty(); }
    // Copies the whole text, not a part of it, and only while a selection exists, so an empty
    // Clipboard shows that Copy did nothing.
    void CopySelection() override {
        if (Selection)
            Clipboard.push_back(Text);
    }
};

// Keeps only the checked state of each menu item, by name; enabling and visibility are accepted
// and dropped.
class RecordingMenus : public MenuView {
public:
    std::map<std::string, bool> Checked;
    void SetMenuEnabled(const std::string&, bool) override {}
    void SetMenuChecked(const std::string& name, bool checked) override { Checked[name] = checked; }
    void SetMenuVisible(const std::string&, bool) override {}
};

// Counts the two calls the display makes on its host: leaving the topmost band and handing focus
// back to the grid.
class RecordingHost : public DisplayHost {
public:
    int LeftBand = 0, GridFocus = 0;
    void LeaveTopmostBand() override { ++LeftBand; }
    void ReturnFocusToGrid() override { ++GridFocus; }
};

// Logs which save command the display handed on, in click order.
class RecordingSaving : public DisplaySaving {
public:
    std::vector<std::string> Calls;
    void mnuSave_Click() override { Calls.push_back("Save"); }
    void mnuSaveAs_Click() override { Calls.push_back("SaveAs"); }
};

class DisplayWindowRules : public ::testing::Test {
protected:
    // The main window is at left 1500, top 900 and measures 9600 by 4800 twips. The centring case
    // in the placement test is worked out from these numbers.
    DisplayWindowRules() {
        main.LeftValue = 1500;
        main.TopValue = 900;
        main.WidthValue = 9600;
        main.HeightValue = 4800;
        // The window's rules below on the source view; the views have tests of their own.
        options.ReadableView = 0;
    }
    GlobalOptions options;
    StrictFatalReporter fatal;
    RecordingDisplayWindow window;
    DetachedWindowFrame main;
    RecordingMenus menus;
    RecordingHost host;
    RecordingSaving saving;
    // Declared last so it is built after every part it is given, since members are initialised in
    // declaration order.
    MessageDisplay display{options, fatal, DisplayWindowParts{window, main, menus, host}, saving};
};

// With nothing remembered the window is centred on the main window: top 900 + (4800 - 6135) / 2 =
// 900 - 667 = 233 (integer division truncates toward zero) and left 1500 + (9600 - 6765) / 2 =
// 1500 + 1417 = 2917. A single remembered coordinate is used as it is, and the other keeps the
// window's own 300 or 450 instead of being centred. Height and width each fall back to the design
// size on their own.
TEST_F(DisplayWindowRules, PlacementAndSizeFollowTheRememberedValues) {
    const struct {
        const char* Name;
        int Top, Left, Height, Width;
        int ShownTop, ShownLeft, ShownHeight, ShownWidth;
    } cases[] = {
        // Centred on the main window with the design size.
        {"NothingRemembered", 0, 0, 0, 0, 900 + (4800 - 6135) / 2, 1500 + (9600 - 6765) / 2, 6135, 6765},
        {"OnlyTheLeft", 0, 2000, 0, 0, 300, 2000, 6135, 6765},
        {"OnlyTheTop", 1200, 0, 0, 0, 1200, 450, 6135, 6765},
        {"Everything", 1200, 2000, 3000, 5000, 1200, 2000, 3000, 5000},
        {"OnlyTheHeight", 1200, 2000, 3000, 0, 1200, 2000, 3000, 6765},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        display.Form_Unload(); // each case opens the window anew
        // Assigning resets the recorded state of the same member object the display was built
        // with. The next ShowText therefore sees a window with the default top 300 and left 450.
        window = RecordingDisplayWindow{};
        options.DisplayTop = c.Top;
        options.DisplayLeft = c.Left;
        options.DisplayHeight = c.Height;
        options.DisplayWidth = c.Width;
        display.ShowText("Selected Message", "text");
        EXPECT_EQ(window.TopValue, c.ShownTop);
        EXPECT_EQ(window.LeftValue, c.ShownLeft);
        EXPECT_EQ(window.HeightValue, c.ShownHeight);
        EXPECT_EQ(window.WidthValue, c.ShownWidth);
        EXPECT_EQ(window.CaptionText, "Selected Message");
        EXPECT_EQ(window.Text, "text");
        EXPECT_TRUE(window.Shown);
    }
}

// With AlwaysOnTop set, showing twice creates the window once, leaves the topmost band once and
// unchecks the Always item. Closing writes the window's current placement into the options, and
// the next opening creates the window again and applies those values.
TEST_F(DisplayWindowRules, LoadingHappensOncePerOpeningAndClosingKeepsThePlacement) {
    options.AlwaysOnTop = 1;
    display.ShowText("Headers of Selected Message", "one");
    display.ShowText("Selected Message", "two"); // brought up again, not made anew
    EXPECT_EQ(window.Creates, 1);
    EXPECT_EQ(host.LeftBand, 1);
    EXPECT_EQ(menus.Checked.at(MenuItem::Always), false);
    EXPECT_EQ(window.Text, "two");

    // The user moves and resizes the window; mnuExit_Click must store exactly these values.
    window.TopValue = 1800;
    window.LeftValue = 2400;
    window.HeightValue = 4000;
    window.WidthValue = 7000;
    display.mnuExit_Click();
    EXPECT_FALSE(window.Shown);
    EXPECT_EQ(host.GridFocus, 1);
    EXPECT_EQ(options.DisplayTop, 1800);
    EXPECT_EQ(options.DisplayLeft, 2400);
    EXPECT_EQ(options.DisplayHeight, 4000);
    EXPECT_EQ(options.DisplayWidth, 7000);

    display.ShowText("Selected Message", "three");
    EXPECT_EQ(window.Creates, 2);
    EXPECT_EQ(window.TopValue, 1800);
    EXPECT_EQ(window.LeftValue, 2400);
    EXPECT_EQ(window.HeightValue, 4000);
    EXPECT_EQ(window.WidthValue, 7000);
}

TEST_F(DisplayWindowRules, ResizingKeepsTheSizeAndFitsTheTextBox) {
    // The text box is the window less 750 twips of height and 100 of width, never below zero: 6135
    // - 750 = 5385 and 6765 - 100 = 6665. A 750 by 100 window or anything smaller gives 0, and 751
    // by 101 gives 1 by 1. The window's own size is stored in the options whatever it is.
    const struct {
        int Height, Width, BoxHeight, BoxWidth;
    } cases[] = {{6135, 6765, 5385, 6665}, {750, 100, 0, 0}, {600, 60, 0, 0}, {751, 101, 1, 1}};
    display.ShowText("Selected Message", "text");
    for (const auto& c : cases) {
        window.HeightValue = c.Height;
        window.WidthValue = c.Width;
        display.Form_Resize();
        EXPECT_EQ(options.DisplayHeight, c.Height);
        EXPECT_EQ(options.DisplayWidth, c.Width);
        EXPECT_EQ(window.BoxHeight, c.BoxHeight);
        EXPECT_EQ(window.BoxWidth, c.BoxWidth);
    }
}

// Copy follows the selection. It is disabled after ShowText, re-read from SelectionEmpty on mouse
// up and key up, enabled by Select All and disabled again by a new text. A Copy with nothing
// selected leaves the clipboard empty.
TEST_F(DisplayWindowRules, CopyIsEnabledExactlyWhileSomethingIsSelected) {
    display.ShowText("Selected Message", "text");
    EXPECT_FALSE(window.CopyEnabled);
    display.mnuCopy_Click(); // Ctrl+C with nothing selected
    EXPECT_TRUE(window.Clipboard.empty());

    // Setting Selection by hand stands for the user selecting with mouse or keys; only the MouseUp
    // and KeyUp events make the display look at it.
    window.Selection = true;
    display.Text_MouseUp();
    EXPECT_TRUE(window.CopyEnabled);
    window.Selection = false;
    display.Text_KeyUp();
    EXPECT_FALSE(window.CopyEnabled);

    display.mnuSelectAll_Click();
    EXPECT_TRUE(window.CopyEnabled);
    display.mnuCopy_Click();
    EXPECT_EQ(window.Clipboard, std::vector<std::string>{"text"});

    display.ShowText("Selected Message", "next"); // a new text has no selection
    EXPECT_FALSE(window.CopyEnabled);
}

// Cancelling keeps the default font and leaves FontSelected off. Accepting applies the chosen font
// at once with its fractional size, but stores the size rounded, 10.5 to 11, and bold and italic
// as -1 and 0. Later dialogs are preset from the stored values, and a new opening applies them.
TEST_F(DisplayWindowRules, AChosenFontIsKeptAndUsedAtTheNextOpening) {
    display.ShowText("Selected Message", "text");
    EXPECT_FALSE(window.Font.has_value());

    window.Choice.reset(); // Cancel
    display.mnuFont_Click();
    ASSERT_TRUE(window.Preset.has_value());
    EXPECT_EQ(window.Preset->Name, "MS Sans Serif");
    EXPECT_EQ(window.Preset->Points, 10);
    EXPECT_FALSE(window.Preset->Bold || window.Preset->Italic);
    EXPECT_FALSE(window.Font.has_value());
    EXPECT_FALSE(options.FontSelected);

    // A fractional size shows the split: the window gets the value as chosen while the options
    // keep a whole number.
    window.Choice = DisplayFont{"DejaVu Sans Mono", 10.5, true, false};
    display.mnuFont_Click();
    ASSERT_TRUE(window.Font.has_value());
    EXPECT_EQ(window.Font->Points, 10.5); // as chosen; kept as a whole number
    EXPECT_TRUE(options.FontSelected);
    EXPECT_EQ(options.FontName, "DejaVu Sans Mono");
    EXPECT_EQ(options.FontSize, 11);
    EXPECT_EQ(options.FontBold, -1);
    EXPECT_EQ(options.FontItalic, 0);

    display.mnuFont_Click(); // preset with the stored font
    EXPECT_EQ(window.Preset->Name, "DejaVu Sans Mono");
    EXPECT_EQ(window.Preset->Points, 11);
    EXPECT_TRUE(window.Preset->Bold);

    // Reopening goes through Create, which clears Font, so the font seen afterwards can only come
    // from the stored options.
    display.Form_Unload();
    display.ShowText("Selected Message", "again");
    ASSERT_TRUE(window.Font.has_value());
    EXPECT_EQ(window.Font->Name, "DejaVu Sans Mono");
    EXPECT_EQ(window.Font->Points, 11);
    EXPECT_TRUE(window.Font->Bold);
    EXPECT_FALSE(window.Font->Italic);
}

// ShowText records its caption, and Form_Activate re-reads whatever caption the window shows at
// that moment. Both save items are handed on to the saving object in the order they were clicked.
TEST_F(DisplayWindowRules, TheCaptionIsRecordedOnActivationAndSavingIsHandedOn) {
    display.ShowText("Headers of Selected Message", "text");
    EXPECT_EQ(display.RecordedCaption(), "Headers of Selected Message");
    window.CaptionText = "Renamed by the window";
    display.Form_Activate();
    EXPECT_EQ(display.RecordedCaption(), "Renamed by the window");
    display.ShowText("Headers of Selected Message", "text");
    display.mnuSave_Click();
    display.mnuSaveAs_Click();
    EXPECT_EQ(saving.Calls, (std::vector<std::string>{"Save", "SaveAs"}));
}

// Saving builds the caption from the recorded one: each save names only its own file,
// however often the window was activated in between (a message box after a save
// gives the window back its activation).
TEST_F(DisplayWindowRules, EverySaveNamesOnlyItsOwnFile) {
    display.ShowText("Selected Message", "text");
    // The same name twice and a name with an ampersand both check that the recorded caption never
    // gains the suffix, so no earlier save's file is carried into the next caption.
    for (const std::string file : {"/tmp/a.txt", "/tmp/b&c.txt", "/tmp/b&c.txt"}) {
        display.SetDisplayCaption(display.RecordedCaption() + " (Saved in " + file + ")");
        display.Form_Activate();
        EXPECT_EQ(window.CaptionText, "Selected Message (Saved in " + file + ")");
        EXPECT_EQ(display.RecordedCaption(), "Selected Message");
    }
    // A new ShowText replaces the recorded caption, and activation then records it unchanged.
    display.ShowText("First 5 lines of Selected Message with Headers", "other");
    display.Form_Activate();
    EXPECT_EQ(display.RecordedCaption(), "First 5 lines of Selected Message with Headers");
}

// A Latin-1 message with an encoded-word sender, a raw 8-bit Subject and a quoted-printable body,
// so the readable view has to decode all three to reach UTF-8.
const std::string LatinMessage = "From: =?ISO-8859-1?Q?J=FCrgen?= <j@example.de>\r\n"
                                 "Subject: Caf\xE9\r\n"
                                 "Content-Type: text/plain; charset=iso-8859-1\r\n"
                                 "Content-Transfer-Encoding: quoted-printable\r\n"
                                 "\r\n"
                                 "5 =80 le caf=E9\r\n";

TEST_F(DisplayWindowRules, TheReadableViewIsOnByDefaultAndTheSourceViewIsOneClickAway) {
    // The default options turn the readable view on, which the fixture had switched off.
    options = GlobalOptions{};
    display.ShowText("Selected Message", LatinMessage);
    EXPECT_EQ(window.ReadableChecked, true);
    // The readable form keeps From and Subject with their values aligned after the longer name,
    // drops the Content-Type and transfer-encoding headers, and shows header and body characters
    // as UTF-8.
    const std::string readable = "From:    J\xC3\xBCrgen <j@example.de>\r\n"
                                 "Subject: Caf\xC3\xA9\r\n"
                                 "\r\n"
                                 "5 \xE2\x82\xAC le caf\xC3\xA9\r\n";
    EXPECT_EQ(window.Text, readable);

    // Selecting first shows that switching views replaces the text and so drops the selection.
    display.mnuSelectAll_Click();
    display.mnuReadableView_Click();
    EXPECT_EQ(options.ReadableView, 0);
    EXPECT_EQ(window.ReadableChecked, false);
    EXPECT_EQ(window.Text, Windows1252ToUtf8(LatinMessage)) << "the bytes as received";
    EXPECT_FALSE(window.CopyEnabled) << "the new text has no selection";

    display.ShowText("Selected Message", "Subject: Gr\xC3\xBC\xC3\x9F"
                                         "e\r\n\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n");
    EXPECT_EQ(window.Text, "Subject: Gr\xC3\xBC\xC3\x9F"
                           "e\r\n\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n")
        << "UTF-8 as it is";
    // The view chosen is kept in the options, so after reopening, the source view and the
    // unchecked Readable item remain.
    display.Form_Unload();
    display.ShowText("Selected Message", LatinMessage);
    EXPECT_EQ(window.ReadableChecked, false) << "the view chosen stays";
    display.mnuReadableView_Click();
    EXPECT_EQ(options.ReadableView, 1);
    EXPECT_EQ(window.Text, readable);
}

// Each kind of display is read for what it holds: only headers, a body's first
// lines without headers (nothing says how they are encoded), a message cut at the
// display limit (its note stays at the end).
TEST_F(DisplayWindowRules, TheReadableViewReadsEachDisplayForWhatItHolds) {
    // ShowText's third argument tells the readable view what kind of bytes it is given; each
    // expected text below shows how that kind is read.
    options.ReadableView = 1;
    const std::string note = Pop3Engine::DisplayLimitNote;
    const std::string cutPdf = "Subject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                               "Content-Type: application/pdf; name=a.pdf\r\n"
                               "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK\r\n";
    // Headers alone end after the last header line. First lines with headers and a message cut at
    // the limit both list the cut attachment by name, type and the number of bytes received. First
    // lines of a body keep a header-like first line as plain text and only convert its characters.
    const struct {
        const char* Name;
        std::string Bytes;
        DisplayedText Holds;
        std::string Shown;
    } cases[] = {
        {"headers", "From: a@x\r\nSubject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n\r\n", DisplayedText::Headers,
         "From:    a@x\r\nSubject: Gr\xC3\xBC\xC3\x9F"
         "e\r\n"},
        {"first lines with headers", cutPdf, DisplayedText::FirstLines,
         "Subject: s\r\n\r\nAttachments and other parts:\r\n  - a.pdf, application/pdf, cut short after 9 "
         "bytes\r\n"},
        {"first lines without headers", "Subject: not a header\r\ncaf\xE9\r\n",
         DisplayedText::FirstLinesOfBody, "Subject: not a header\r\ncaf\xC3\xA9\r\n"},
        {"cut at the display limit", cutPdf + note, DisplayedText::Message,
         "Subject: s\r\n\r\nAttachments and other parts:\r\n  - a.pdf, application/pdf, cut short after 9 "
         "bytes\r\n" +
             note},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        display.ShowText("Selected Message", c.Bytes, c.Holds);
        EXPECT_EQ(window.Text, c.Shown);
    }
}

// A saved file's name is shown as the file system spells it: UTF-8, or the
// 8-bit name of an older file.
TEST_F(DisplayWindowRules, TheCaptionShowsAnInternationalFileName) {
    display.ShowText("Selected Message", "text");
    // A path that is already UTF-8 passes unchanged, and an 8-bit path is converted to UTF-8
    // before it reaches the caption. Either way the recorded caption keeps no suffix.
    for (const auto& [path, shown] :
         {std::pair<std::string, std::string>{"/tmp/M\xC3\xA4rz \xE4\xB8\xAD.txt",
                                              "/tmp/M\xC3\xA4rz \xE4\xB8\xAD.txt"},
          {"/tmp/M\xE4rz.txt", "/tmp/M\xC3\xA4rz.txt"}}) {
        display.SetDisplayCaption(display.RecordedCaption() + " (Saved in " + path + ")");
        display.Form_Activate();
        EXPECT_EQ(window.CaptionText, "Selected Message (Saved in " + shown + ")");
        EXPECT_EQ(display.RecordedCaption(), "Selected Message");
    }
}

} // namespace
} // namespace pelnor::test
