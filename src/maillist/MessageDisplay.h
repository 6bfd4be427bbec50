#pragma once
// frmDisplay's logic: showing a message, its headers or its first lines in the
// display window, as a person reads it (the readable view) or as received (the
// source view); the window's remembered place, size, font and view; Select All
// and Copy with the Copy item's rule; Save and Save As handed to the saving code,
// which saves the bytes as received whichever view is on show.

#include "config/Settings.h"
#include "failure/ErrorTrap.h"
#include "views/DisplayCaption.h"
#include "views/DisplayView.h"
#include "views/DisplayWindowControl.h"
#include "views/MainWindowFrame.h"
#include "views/MenuView.h"

#include <string>

namespace pelnor {

// The display window's Save and Save As, which save the message in pelx.tmp.
class DisplaySaving {
public:
    virtual ~DisplaySaving() = default;
    virtual void mnuSave_Click() = 0;
    virtual void mnuSaveAs_Click() = 0;
};

struct DisplayWindowParts {
    DisplayWindowControl& Control;
    MainWindowFrame& Main;
    MenuView& MainMenus;
    DisplayHost& Host;
};

class MessageDisplay : public DisplayView, public DisplayCaption {
public:
    // Design size of the window.
    static constexpr int DesignWidth = 6765;
    static constexpr int DesignHeight = 6135;
    // What the text box leaves of the window for its caption, menu and borders.
    static constexpr int TextBoxHeightMargin = 750;
    static constexpr int TextBoxWidthMargin = 100;
    static constexpr double DefaultPoints = 9.75;
    static constexpr int DialogPresetPoints = 10;
    inline static const std::string DefaultFontName = "MS Sans Serif";
    inline static const std::string DesignCaption = "(Headers of) Selected Message";

    MessageDisplay(GlobalOptions& options, FatalErrorReporter& fatal, DisplayWindowParts parts,
                   DisplaySaving& saving)
        : options_(options), fatal_(fatal), parts_(parts), saving_(&saving) {}

    void SetSaving(DisplaySaving& saving) { saving_ = &saving; }
    bool Loaded() const { return loaded_; }
    // DisplayCaption: the caption as the window last recorded it when shown or
    // activated, and a caption a save gives it (ignored while it is not loaded).
    std::string RecordedCaption() override { return recordedCaption_; }
    void SetDisplayCaption(const std::string& caption) override;

    // The showing steps: placement, size, caption and text, then shown modelessly.
    void ShowText(const std::string& caption, const std::string& text,
                  DisplayedText holds = DisplayedText::Message) override;
    // The text on show for the bytes last given, in the view chosen (UTF-8).
    std::string ShownText() const;

    // The window's events.
    void Form_Resize();
    void Form_Activate();
    // File Exit or the close box: the placement is kept and the grid has the focus again.
    void Form_Unload();
    void Text_KeyUp();
    void Text_MouseUp();
    void mnuSelectAll_Click();
    void mnuCopy_Click();
    void mnuFont_Click();
    // View Readable View (Ctrl+U): between the readable and the source view.
    void mnuReadableView_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click() { Form_Unload(); }

private:
    void Form_Load();
    void CopyFollowsSelection();

    GlobalOptions& options_;
    FatalErrorReporter& fatal_;
    DisplayWindowParts parts_;
    DisplaySaving* saving_;
    bool loaded_ = false;
    std::string recordedCaption_;
    std::string savedCaption_; // the caption the last save gave the window, as shown
    std::string bytes_;        // the text last given, as received
    DisplayedText holds_ = DisplayedText::Message;
};

} // namespace pelnor
