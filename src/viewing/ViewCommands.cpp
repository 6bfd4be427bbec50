/*
 * Runs the View and Help menu commands, each inside Trapped so a failure goes to the fatal error
 * reporter. The saved message file and any chosen file are opened directly by FileViewer. The
 * logs, pelnor.ini and mailkill.txt go through ViewThroughCopy: it closes the log being shown,
 * copies the file under a free numbered name in the program folder, displays the copy and reopens
 * the log. The manuals and release notes are opened from the data folder.
 */
#include "viewing/ViewCommands.h"

#include "config/IniFile.h"
#include "config/ProgramFolder.h"
#include "logs/FileLogger.h"

#include <filesystem>

namespace pelnor {

namespace {

// The kill file's name as the mail kill layer, which sits beside this one, spells it.
const std::string ViewedKillFileName = "mailkill.txt";

// Any filesystem error counts as missing.
bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// A folder that exists and lists at least one file.
bool HoldsAFile(const std::string& folder) {
    // Stops at the first entry that is not a folder. A missing or unreadable folder, or one
    // holding only folders, gives false.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (!entry->is_directory(error))
            return true;
    return false;
}

struct CopiedFile {
    std::string RealName;
    CopyKind Copy;
};

CopiedFile CopiedFileOf(ViewedFile file) {
    switch (file) {
    case ViewedFile::SessionLog:
        return {SessionLogFileName, {"Copy of log(", ".txt"}};
    case ViewedFile::KillLog:
        return {KillLogFileName, {"Copy of logkill(", ".txt"}};
    case ViewedFile::IniFile:
        return {IniFileName, {"Copy of pelnor(", ".ini"}};
    case ViewedFile::KillFile:
        break;
    }
    // KillFile breaks out to this return, so every path, an out-of-range value included, gets the
    // kill file's names.
    return {ViewedKillFileName, {"Copy of mailkill(", ".txt"}};
}

} // namespace

ManualEntries ManualEntriesFor(bool wordManual, bool pdfManual) {
    // Word only gives the single item, both give the submenu, and neither gives no entry.
    return {wordManual != pdfManual, wordManual && pdfManual};
}

ViewCommands::ViewCommands(ProgramState& state, ViewingParts parts) : state_(state), parts_(parts) {}

void ViewCommands::mnuViewCurrentMessageFile_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewCurrentMessageFile_Click", [&] {
        GlobalOptions& options = state_.Options;
        if (options.SaveDirectory.empty() || options.SaveFileName.empty()) {
            parts_.Boxes.Show("No messages have been saved", BoxIcon::Exclamation);
            return;
        }
        // Joined without a separator, relying on SaveDirectory ending in '/'.
        const std::string path = options.SaveDirectory + options.SaveFileName;
        if (!FileExists(path)) {
            parts_.Boxes.Show("Message file " + path + " no longer exists", BoxIcon::Exclamation);
            // Cleared so the next click reports that no messages have been saved.
            options.SaveDirectory.clear();
            options.SaveFileName.clear();
            return;
        }
        std::string extension;
        // 0 means a full path started in '/'.
        parts_.Viewer.DisplayFile(path, 0, extension);
    });
}

void ViewCommands::mnuViewMessageFile_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewMessageFile_Click", [&] {
        const std::string& saved = state_.Options.SaveDirectory;
        // The saved folder is offered only if it still lists a file; otherwise the home folder is
        // used.
        const std::string start = !saved.empty() && HoldsAFile(saved) ? saved : UsersHomeFolder();
        std::string chosen;
        // False means the choice was cancelled and nothing is opened.
        if (!parts_.Chooser.AskOpen(start, chosen))
            return;
        std::string extension;
        parts_.Viewer.DisplayFile(chosen, 0, extension);
    });
}

void ViewCommands::mnuViewSessionLog_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewSessionLog_Click",
            [&] { ViewThroughCopy(ViewedFile::SessionLog); });
}

void ViewCommands::mnuViewKillLog_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewKillLog_Click", [&] { ViewThroughCopy(ViewedFile::KillLog); });
}

void ViewCommands::mnuViewIniFile_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewIniFile_Click", [&] { ViewThroughCopy(ViewedFile::IniFile); });
}

void ViewCommands::mnuViewMailkillConfig_click() {
    Trapped(parts_.Fatal, "frmMain", "mnuViewMailkillConfig_click",
            [&] { ViewThroughCopy(ViewedFile::KillFile); });
}

void ViewCommands::ViewThroughCopy(ViewedFile file) {
    const CopiedFile copied = CopiedFileOf(file);
    const std::string realPath = state_.PathInProgramFolder(copied.RealName);
    switch (file) {
    case ViewedFile::SessionLog:
        // The log stays closed while it is copied and is reopened after the viewer has been
        // started.
        parts_.Logs.Close(LogKind::Session);
        break;
    case ViewedFile::KillLog:
        parts_.Logs.Close(LogKind::Kill);
        break;
    case ViewedFile::IniFile:
        // pelnor.ini and the kill file are checked first. The logs are not, so a missing log
        // reaches CopyFile, which reports it.
        if (!FileExists(realPath)) {
            parts_.Boxes.Show("The 'pelnor.ini' file does not exist", BoxIcon::Critical);
            return;
        }
        break;
    case ViewedFile::KillFile:
        if (!FileExists(realPath)) {
            parts_.Boxes.Show("Mail Kill has not been configured", BoxIcon::Critical);
            return;
        }
        break;
    }
    const std::string copyName =
        CopyName(copied.Copy, FirstFreeCopyNumber(state_.ProgramFolder, copied.Copy));
    parts_.Viewer.CopyFile(realPath, state_.PathInProgramFolder(copyName));
    std::string extension;
    // 1 means copyName is resolved in the program folder and started there.
    parts_.Viewer.DisplayFile(copyName, 1, extension);
    // Reopened whether or not the copy and the display succeeded.
    if (file == ViewedFile::SessionLog)
        parts_.Logs.Reopen(LogKind::Session);
    else if (file == ViewedFile::KillLog)
        parts_.Logs.Reopen(LogKind::Kill);
}

void ViewCommands::mnuOneManual_Click() {
    // For the single manual item: Word when WordManual is set, else PDF.
    Trapped(parts_.Fatal, "frmMain", "mnuOneManual_Click",
            [&] { DisplayManual(state_.WordManual ? WordManualName : PdfManualName); });
}

void ViewCommands::mnuManualWord_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuManualWord_Click", [&] { DisplayManual(WordManualName); });
}

void ViewCommands::mnuManualPDF_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuManualPDF_Click", [&] { DisplayManual(PdfManualName); });
}

void ViewCommands::DisplayManual(const std::string& name) {
    std::string extension;
    parts_.Viewer.DisplayDataFile(name, extension);
}

void ViewCommands::mnuRelease_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuRelease_Click", [&] {
        // Checked first, unlike the manuals, whose absence is left to DisplayDataFile's failure
        // report.
        if (!FileExists(state_.PathInDataFolder(ReleaseNotesName))) {
            parts_.Boxes.Show("The file 'changes.txt' doesn't exist", BoxIcon::Exclamation);
            return;
        }
        std::string extension;
        parts_.Viewer.DisplayDataFile(ReleaseNotesName, extension);
    });
}

} // namespace pelnor
