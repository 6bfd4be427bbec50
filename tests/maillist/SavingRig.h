#pragma once
// A whole session with the saving commands: the scripted mailbox answers RETR,
// the program folder and the saving folder are temporary, the Save As dialog
// answers from a script and the display window's caption is recorded.

#include "../session/ConnectionDoubles.h"
#include "maillist/MessageSaving.h"
#include "support/TempFolder.h"

#include <deque>
#include <string>
#include <sys/stat.h>

namespace pelnor::test {

class ScriptedSaveAs : public SaveAsDialog {
public:
    std::deque<std::string> Answers;                        // a path, or "" to cancel
    std::vector<std::pair<std::string, std::string>> Asked; // directory, file name
    bool AskSaveAs(const std::string& directory, const std::string& fileName, std::string& chosen) override {
        Asked.emplace_back(directory, fileName);
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected Save As dialog";
            return false;
        }
        chosen = Answers.front();
        Answers.pop_front();
        return !chosen.empty();
    }
};

class RecordingCaption : public DisplayCaption {
public:
    std::string Recorded = "Selected Message";
    std::string Shown;
    std::string RecordedCaption() override { return Recorded; }
    void SetDisplayCaption(const std::string& caption) override { Shown = caption; }
};

struct SavingRig : SessionRig {
    TempFolder Home;    // the program folder, with pelx.tmp
    TempFolder Mailbox; // where saved files go
    ScriptedSaveAs Dialog;
    RecordingCaption Caption;
    MessageSaving Saving{State, services, Dialogue, {Dialog, Caption}};

    SavingRig() {
        State.ProgramFolder = Home.Path().string();
        Calls.OnContinueSaving = [this] { Saving.ContinueSaving(); };
        Clock.Local = {2026, 12, 13, 9, 5, 7}; // a Sunday
    }
    std::string TempPath() const { return Home.File("pelx.tmp"); }
    std::string MailboxFile(const std::string& name) const { return Mailbox.File(name); }
    // The remembered Save As file: the saving folder and name.
    void Remember(const std::string& name) {
        State.Options.SaveDirectory = Mailbox.Path().string() + "/";
        State.Options.SaveFileName = name;
    }
    // Saves pelx.tmp holding text to the remembered file, as the display window's Save does
    // with a whole message.
    void SaveText(const std::string& text) {
        WriteBytes(TempPath(), text);
        Saving.SaveRFC822File(SaveMode::DisplaySave);
    }
    static unsigned Mode(const std::string& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
};

} // namespace pelnor::test
