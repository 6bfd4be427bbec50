#pragma once
// The View menu (shown by "/OV") and the Help menu's manual and release-notes
// items. The program's own files that it keeps open or rewrites (the two logs,
// pelnor.ini, mailkill.txt) are shown through a numbered copy, so the viewer
// never holds the real file; start-up removes the copies of the previous run.

#include "logs/LogFiles.h"
#include "viewing/FileViewing.h"
#include "views/OpenFileDialog.h"

#include <string>

namespace pelnor {

inline const std::string WordManualName = "manual.doc";
inline const std::string PdfManualName = "manual.pdf";
inline const std::string ReleaseNotesName = "changes.txt";

// Which Help menu entries the manuals found at start-up call for: the single
// "&Manual" item for exactly one, the submenu with both formats for both.
struct ManualEntries {
    bool SingleItem = false;
    bool Submenu = false;
    bool operator==(const ManualEntries&) const = default;
};
ManualEntries ManualEntriesFor(bool wordManual, bool pdfManual);

// The program's files shown through a copy.
enum class ViewedFile { SessionLog, KillLog, IniFile, KillFile };

struct ViewingParts {
    FileViewer& Viewer;
    LogFiles& Logs;
    OpenFileDialog& Chooser;
    MessageBoxes& Boxes;
    FatalErrorReporter& Fatal;
};

class ViewCommands {
public:
    // state's Options hold the current message file (SaveDirectory ending in
    // "/", SaveFileName); WordManual and PdfManual the manuals found at start-up.
    ViewCommands(ProgramState& state, ViewingParts parts);

    // View menu
    void mnuViewCurrentMessageFile_Click();
    void mnuViewMessageFile_Click();
    void mnuViewSessionLog_Click();
    void mnuViewKillLog_Click();
    void mnuViewIniFile_Click();
    void mnuViewMailkillConfig_click();

    // Help menu
    void mnuOneManual_Click();
    void mnuManualWord_Click();
    void mnuManualPDF_Click();
    void mnuRelease_Click();

private:
    void ViewThroughCopy(ViewedFile file);
    void DisplayManual(const std::string& name);

    ProgramState& state_;
    ViewingParts parts_;
};

} // namespace pelnor
