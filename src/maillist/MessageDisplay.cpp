#include "maillist/MessageDisplay.h"

#include "mailtext/BytesAsText.h"
#include "mailtext/ReadableMessage.h"
#include "session/Pop3Engine.h"

#include <algorithm>
#include <cmath>

namespace pelnor {

namespace {
// VB's True, as the font's style is kept in pelnor.ini.
constexpr int StyleOn = -1;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The readable view of what the session fetched; a message cut at the display
// limit is read as cut, and keeps the note that says so at its end.
std::string ReadableView(const std::string& bytes, DisplayedText holds) {
    switch (holds) {
    case DisplayedText::FirstLinesOfBody:
        return ReadableMessage(bytes, TextAtHand::BodyLines);
    case DisplayedText::Headers:
    case DisplayedText::FirstLines:
        return ReadableMessage(bytes, TextAtHand::CutMessage);
    case DisplayedText::Message:
        break;
    }
    const std::string note = Pop3Engine::DisplayLimitNote;
    if (!EndsWith(bytes, note))
        return ReadableMessage(bytes, TextAtHand::WholeMessage);
    return ReadableMessage(bytes.substr(0, bytes.size() - note.size()), TextAtHand::CutMessage) + note;
}
} // namespace

void MessageDisplay::Form_Load() {
    Trapped(fatal_, "frmDisplay", "Form_Load", [&] {
        DisplayWindowControl& control = parts_.Control;
        control.Create();
        loaded_ = true;
        if (options_.AlwaysOnTop == 1) {
            parts_.MainMenus.SetMenuChecked(MenuItem::Always, false);
            parts_.Host.LeaveTopmostBand();
        }
        if (options_.FontSelected)
            control.SetTextFont({options_.FontName, static_cast<double>(options_.FontSize),
                                 options_.FontBold != 0, options_.FontItalic != 0});
        control.SetCopyEnabled(false); // nothing is selected yet
        control.SetReadableViewChecked(options_.ReadableView == 1);
    });
}

std::string MessageDisplay::ShownText() const {
    // The source view: the bytes as received, read as UTF-8 when they are, else as Windows-1252.
    return options_.ReadableView == 1 ? ReadableView(bytes_, holds_) : BytesAsUtf8(bytes_);
}

void MessageDisplay::ShowText(const std::string& caption, const std::string& text, DisplayedText holds) {
    if (!loaded_)
        Form_Load();
    DisplayWindowControl& control = parts_.Control;
    if (options_.DisplayTop != 0 || options_.DisplayLeft != 0) {
        if (options_.DisplayTop != 0)
            control.MoveTop(options_.DisplayTop);
        if (options_.DisplayLeft != 0)
            control.MoveLeft(options_.DisplayLeft);
    } else {
        const MainWindowFrame& main = parts_.Main;
        control.MoveLeft(main.Left() + (main.Width() - control.Width()) / 2);
        control.MoveTop(main.Top() + (main.Height() - control.Height()) / 2);
    }
    if (options_.DisplayHeight != 0)
        control.SetHeight(options_.DisplayHeight);
    if (options_.DisplayWidth != 0)
        control.SetWidth(options_.DisplayWidth);
    bytes_ = text;
    holds_ = holds;
    control.SetCaption(BytesAsUtf8(caption));
    control.SetText(ShownText());
    // The new text has no selection, so there is nothing to copy.
    control.SetCopyEnabled(false);
    control.ShowModeless();
    // Showing activates the window, but a window manager may not let it come to the front.
    recordedCaption_ = caption;
    savedCaption_.clear();
}

void MessageDisplay::SetDisplayCaption(const std::string& caption) {
    if (!loaded_)
        return;
    // A saved file's path is file-system bytes: UTF-8 here, or older 8-bit names.
    savedCaption_ = BytesAsUtf8(caption);
    parts_.Control.SetCaption(savedCaption_);
}

void MessageDisplay::Form_Resize() {
    Trapped(fatal_, "frmDisplay", "Form_Resize", [&] {
        DisplayWindowControl& control = parts_.Control;
        const int height = control.Height();
        const int width = control.Width();
        options_.DisplayHeight = height;
        options_.DisplayWidth = width;
        control.SetTextBoxSize(std::max(0, width - TextBoxWidthMargin),
                               std::max(0, height - TextBoxHeightMargin));
    });
}

void MessageDisplay::Form_Activate() {
    Trapped(fatal_, "frmDisplay", "Form_Activate", [&] {
        // The note a save added is not part of the caption: a second save
        // replaces it rather than adding another.
        const std::string caption = parts_.Control.Caption();
        if (caption != savedCaption_)
            recordedCaption_ = caption;
    });
}

void MessageDisplay::Form_Unload() {
    Trapped(fatal_, "frmDisplay", "Form_Unload", [&] {
        if (!loaded_)
            return;
        DisplayWindowControl& control = parts_.Control;
        options_.DisplayTop = control.Top();
        options_.DisplayLeft = control.Left();
        options_.DisplayHeight = control.Height();
        options_.DisplayWidth = control.Width();
        loaded_ = false;
        control.Unload();
        parts_.Host.ReturnFocusToGrid();
    });
}

void MessageDisplay::CopyFollowsSelection() {
    parts_.Control.SetCopyEnabled(!parts_.Control.SelectionEmpty());
}

void MessageDisplay::Text_KeyUp() {
    Trapped(fatal_, "frmDisplay", "Text_KeyUp", [&] { CopyFollowsSelection(); });
}

void MessageDisplay::Text_MouseUp() {
    Trapped(fatal_, "frmDisplay", "Text_MouseUp", [&] { CopyFollowsSelection(); });
}

void MessageDisplay::mnuSelectAll_Click() {
    Trapped(fatal_, "frmDisplay", "mnuSelectAll_Click", [&] {
        parts_.Control.SetCopyEnabled(true);
        parts_.Control.SelectAll();
    });
}

void MessageDisplay::mnuCopy_Click() {
    Trapped(fatal_, "frmDisplay", "mnuCopy_Click", [&] { parts_.Control.CopySelection(); });
}

void MessageDisplay::mnuFont_Click() {
    Trapped(fatal_, "frmDisplay", "mnuFont_Click", [&] {
        DisplayFont font{DefaultFontName, static_cast<double>(DialogPresetPoints), false, false};
        if (options_.FontSelected)
            font = {options_.FontName, static_cast<double>(options_.FontSize), options_.FontBold != 0,
                    options_.FontItalic != 0};
        if (!parts_.Control.ChooseFont(font))
            return;
        parts_.Control.SetTextFont(font);
        options_.FontSelected = true;
        options_.FontName = font.Name;
        options_.FontSize = static_cast<int>(std::lround(font.Points));
        options_.FontBold = font.Bold ? StyleOn : 0;
        options_.FontItalic = font.Italic ? StyleOn : 0;
    });
}

void MessageDisplay::mnuReadableView_Click() {
    Trapped(fatal_, "frmDisplay", "mnuReadableView_Click", [&] {
        options_.ReadableView = options_.ReadableView == 1 ? 0 : 1;
        DisplayWindowControl& control = parts_.Control;
        control.SetReadableViewChecked(options_.ReadableView == 1);
        control.SetText(ShownText());
        control.SetCopyEnabled(false); // the new text has no selection
    });
}

void MessageDisplay::mnuSave_Click() {
    saving_->mnuSave_Click();
}

void MessageDisplay::mnuSaveAs_Click() {
    Trapped(fatal_, "frmDisplay", "mnuSaveAs_Click", [&] { saving_->mnuSaveAs_Click(); });
}

} // namespace pelnor
