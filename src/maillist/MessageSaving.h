#pragma once
// Saving messages to mailbox files. The main window's two save commands mark
// the messages and fetch the first with RETR; the saving sequence, run as each
// RETR reply is complete in pelx.tmp, writes it and fetches the next one.
// AskForFilename chooses the remembered Save As file; SaveRFC822File appends
// pelx.tmp to the target as one entry ("From " separator line, headers, body).

#include "session/ConnectionCollaborators.h"
#include "session/Pop3Dialogue.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/DisplayCaption.h"
#include "views/SaveAsDialog.h"

#include <string>
#include <vector>

namespace pelnor {

// Who asks SaveRFC822File for an entry, which decides the target.
enum class SaveMode {
    DisplaySave = 0,   // the display window's Save: the remembered Save As file
    DisplaySaveAs = 1, // its Save As, after AskForFilename
    SaveRun = 2,       // the main window's save run: the account's saving settings
};

struct SavingWindows {
    SaveAsDialog& Dialog;
    DisplayCaption& Caption;
};

class MessageSaving : public SavingStep {
public:
    MessageSaving(ProgramState& state, Services& services, Pop3Dialogue& dialogue, SavingWindows windows);

    // Message, "&Save Messages to file": "&All Messages" and "&Selected Messages".
    // All means the messages of the rows shown (server numbers) when a filter
    // hides some; without the list, every message of the account.
    void mnuSaveAllMessages_Click();
    void mnuSaveAllMessages_Click(const std::vector<int>& shown);
    void mnuSaveSelectedMessages_Click();
    // The display window's "&Save" and "Save &As": the whole message on display,
    // fetched first when pelx.tmp does not hold it whole (a header or part display).
    void SaveFromDisplay();
    void SaveAsFromDisplay();

    // SavingStep: the end of a RETR reply while saving.
    void ContinueSaving() override;

    // ask: 1 asks in any case; otherwise only when no usable remembered file
    // exists, and then it is set to 1. The choice goes to SaveDirectory (ending
    // in "/") and SaveFileName, or SaveCancelled() is true.
    void AskForFilename(int& ask);
    void SaveRFC822File(SaveMode mode);

    bool SaveCancelled() const { return saveCancelled_; }
    const std::string& LastSavedFile() const { return lastSavedFile_; }

private:
    // MessageSaving.cpp
    void SaveRequestedMessages(bool all);
    void SaveDisplayedMessage(SaveMode mode);
    void FetchForSaving(int message);
    void EndRun();
    void Status(const std::string& text);
    MessageEntry* ConnectionEntry(int k);
    // SaveRFC822File.cpp
    std::string TargetPath(SaveMode mode, const std::string& recipient);
    std::string AutomaticFileName(const std::string& recipient);
    void WriteEntry(SaveMode mode);
    void MarkSaved(const std::string& path);

    ProgramState& state_;
    Services& services_;
    Pop3Dialogue& dialogue_;
    SavingWindows windows_;
    bool saveCancelled_ = false;
    std::string lastSavedFile_;
    bool lastSaveWritten_ = false; // the last SaveRFC822File wrote its entry
    // The save run: its target (a run from the display window saves one message)
    // and how many of its messages were fetched and written.
    SaveMode runMode_ = SaveMode::SaveRun;
    int runFetched_ = 0;
    int runSaved_ = 0;
};

} // namespace pelnor
