#pragma once
// The viewing commands on a temporary program folder and data folder, with a
// recording opener, a scripted file chooser, the real log writer and strict boxes.

#include "logs/FileLogger.h"
#include "support/Doubles.h"
#include "support/SettingsDoubles.h"
#include "support/TempFolder.h"
#include "viewing/ViewCommands.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace pelnor::test {

// Answers like the desktop's opener: 2 for a missing file, else Outcome; at
// once, or, with Later set, only when the test calls End.
class RecordingOpener : public FileOpener {
public:
    struct Call {
        std::string Path, Directory;
        std::string Content; // the file as it was when opened
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> Calls;
    OpenOutcome Outcome;
    bool Later = false;
    void OpenWithAssociatedProgram(const std::string& path, const std::string& directory,
                                   Done done) override {
        if (!std::filesystem::exists(path)) {
            Calls.push_back({path, directory, "(missing)"});
            return done(LaunchResult::FileNotFound);
        }
        Calls.push_back({path, directory, ReadBytes(path)});
        if (Later)
            running_.push_back(std::move(done));
        else
            done(Outcome);
    }
    // The oldest opener still running ends with outcome.
    void End(const OpenOutcome& outcome) {
        ASSERT_FALSE(running_.empty());
        const Done done = std::move(running_.front());
        running_.erase(running_.begin());
        done(outcome);
    }

private:
    std::vector<Done> running_;
};

class ScriptedChooser : public OpenFileDialog {
public:
    std::vector<std::string> StartedIn;
    std::string Answer; // empty: the user cancels
    bool AskOpen(const std::string& directory, std::string& chosenPath) override {
        StartedIn.push_back(directory);
        if (Answer.empty())
            return false;
        chosenPath = Answer;
        return true;
    }
};

// The real log writer; Closing runs before each close, for failures.
class WatchedLogFiles : public LogFiles {
public:
    explicit WatchedLogFiles(FileLogger& logger) : logger_(logger) {}
    std::function<void()> Closing;
    void Close(LogKind kind) override {
        if (Closing)
            Closing();
        logger_.Close(kind);
    }
    void Reopen(LogKind kind) override { logger_.Reopen(kind); }

private:
    FileLogger& logger_;
};

struct ViewingRig {
    TempFolder Home;
    TempFolder Data;
    ProgramState State;
    FixedLogSettings Settings;
    ManualClock Clock;
    FileLogger Logger{Settings, Clock, Home.Path().string()};
    WatchedLogFiles Logs{Logger};
    ScriptedMessageBoxes Boxes;
    StrictFatalReporter Fatal;
    RecordingOpener Opener;
    ScriptedChooser Chooser;
    FileViewer Viewer{State, Boxes, Opener, Fatal};
    ViewCommands Commands{State, {Viewer, Logs, Chooser, Boxes, Fatal}};

    ViewingRig() {
        State.ProgramFolder = Home.Path().string();
        State.DataFolder = Data.Path().string();
        Settings.Level = 1;
    }
    // The one box shown since the last call, then forgotten; "" when none.
    std::string TakeBox(BoxIcon expectedIcon) {
        if (Boxes.Shown.size() != 1) {
            ADD_FAILURE() << Boxes.Shown.size() << " boxes shown";
            Boxes.Shown.clear();
            return "";
        }
        EXPECT_EQ(expectedIcon, Boxes.Shown[0].Icon) << Boxes.Shown[0].Text;
        const std::string text = Boxes.Shown[0].Text;
        Boxes.Shown.clear();
        return text;
    }
    std::vector<std::string> FilesAtHome() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Home.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace pelnor::test
