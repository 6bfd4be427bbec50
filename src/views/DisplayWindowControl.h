#pragma once
// frmDisplay as its window-free logic drives it: a sizable window with the
// multi-line text box "text" at its top left corner, the Copy item, and the
// font dialog. Placement and sizes are in twips of the whole window.

#include <string>

namespace pelnor {

struct DisplayFont {
    std::string Name;
    double Points = 0;
    bool Bold = false;
    bool Italic = false;
};

class DisplayWindowControl {
public:
    virtual ~DisplayWindowControl() = default;
    // Makes the window as designed: its design size and caption, the text box
    // empty in the default font. Not shown.
    virtual void Create() = 0;
    virtual int Top() const = 0;
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void MoveTop(int twips) = 0;
    virtual void MoveLeft(int twips) = 0;
    virtual void SetWidth(int twips) = 0;
    virtual void SetHeight(int twips) = 0;
    // The caption and the text are UTF-8.
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetText(const std::string& text) = 0;
    // The check mark of View Readable View.
    virtual void SetReadableViewChecked(bool checked) = 0;
    // Shows the window modelessly, or brings it up when it is on show.
    virtual void ShowModeless() = 0;
    // Hides the window; Create makes it anew.
    virtual void Unload() = 0;
    virtual void SetTextBoxSize(int widthTwips, int heightTwips) = 0;
    virtual void SetTextFont(const DisplayFont& font) = 0;
    // The font dialog preset with font: false when cancelled, else font holds the choice.
    virtual bool ChooseFont(DisplayFont& font) = 0;
    virtual void SetCopyEnabled(bool enabled) = 0;
    virtual bool SelectionEmpty() const = 0;
    virtual void SelectAll() = 0;
    // Puts the selected text on the clipboard as plain text.
    virtual void CopySelection() = 0;
};

// What the display window reaches in the main window besides its placement.
class DisplayHost {
public:
    virtual ~DisplayHost() = default;
    // Out of the topmost band until the main window is next activated.
    virtual void LeaveTopmostBand() = 0;
    // The main window active again with the keyboard focus in the mail list grid.
    virtual void ReturnFocusToGrid() = 0;
};

} // namespace pelnor
