#pragma once
// Recording and scripted stand-ins for the platform services, for core tests.
// They are strict: an unexpected message box or fatal report fails the test.

#include "failure/ErrorTrap.h"
#include "logs/Logger.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/SocketTransport.h"
#include "session/Services.h"
#include "views/DisplayView.h"
#include "views/GridView.h"
#include "views/MessageBoxes.h"
#include "views/SessionView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelnor::test {

struct LogLine {
    int Level; // -1 for the kill log
    std::string Text;
    bool operator==(const LogLine&) const = default;
};

class RecordingLogger : public Logger {
public:
    int LoggingLevel = 4;
    std::vector<LogLine> Session;
    std::vector<std::string> Kill;
    void SessionLog(int level, const std::string& text) override {
        if (level <= LoggingLevel)
            Session.push_back({level, text});
    }
    void KillLog(const std::string& text) override { Kill.push_back(text); }
    std::vector<std::string> SessionTexts(int maxLevel = 4) const {
        std::vector<std::string> texts;
        for (const auto& line : Session)
            if (line.Level <= maxLevel)
                texts.push_back(line.Text);
        return texts;
    }
};

struct ShownBox {
    std::string Text;
    BoxIcon Icon;
    BoxButtons Buttons;
    std::string Title;
};

// Answers from a script; a box that the test did not script fails the test,
// and so does a scripted answer that no box took by the time the double goes.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    std::vector<ShownBox> Shown;
    std::deque<BoxAnswer> Answers;
    ScriptedMessageBoxes() = default;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;
    ~ScriptedMessageBoxes() override { VerifyAllShown(); }
    void Expect(BoxAnswer answer) { Answers.push_back(answer); }
    // Fails the test for the answers no box has taken yet, and forgets them.
    void VerifyAllShown() {
        if (!Answers.empty())
            ADD_FAILURE() << Answers.size()
                          << " expected message box(es) never shown; the boxes shown were:" << ShownTexts();
        Answers.clear();
    }
    std::string ShownTexts() const {
        std::string texts;
        for (const ShownBox& box : Shown)
            texts += "\n  " + box.Text;
        return texts.empty() ? " none" : texts;
    }
    BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons,
                   const std::string& title) override {
        Shown.push_back({text, icon, buttons, title});
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return BoxAnswer::Ok;
        }
        const BoxAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

class RecordingSessionView : public SessionView {
public:
    std::string Status, PopCommand, ConnectStatus, Note;
    std::vector<std::string> StatusHistory;
    std::map<int, TabPicture> TabPictures;
    Pointer MousePointer = Pointer::Default;
    std::vector<CommandStatus> CommandStates;
    void SetStatusCaption(const std::string& text) override {
        Status = text;
        StatusHistory.push_back(text);
    }
    void SetPopCommandCaption(const std::string& text) override { PopCommand = text; }
    void SetConnectStatusCaption(const std::string& text) override { ConnectStatus = text; }
    void SetStatusNote(const std::string& note) override { Note = note; }
    void SetTabPicture(int tab, TabPicture picture) override { TabPictures[tab] = picture; }
    void SetMousePointer(Pointer pointer) override { MousePointer = pointer; }
    void SetCommandAndMenuStatus(CommandStatus state) override { CommandStates.push_back(state); }
    // The progress bar as last left ({-1, -1} while hidden) and every change of it.
    std::pair<int, int> Progress{-1, -1};
    std::vector<std::pair<int, int>> ProgressHistory;
    void ShowProgress(int done, int total) override { NoteProgress({done, total}); }
    void HideProgress() override { NoteProgress({-1, -1}); }
    void NoteProgress(std::pair<int, int> progress) {
        if (ProgressHistory.empty() || ProgressHistory.back() != progress)
            ProgressHistory.push_back(progress);
        Progress = progress;
    }
};

// A grid kept as rows of cells by column role.
class RecordingGrid : public GridView {
public:
    struct Row {
        std::string FirstText;
        std::map<GridColumn, std::string> Texts;
        std::map<GridColumn, int> Pictures;
        bool Bold = false;
    };
    std::vector<Row> Rows = std::vector<Row>(1); // row 0 = header
    int Current = 0;
    std::vector<int> Scrolled;
    void InsertRow(int row, const std::string& firstText) override {
        if (row > static_cast<int>(Rows.size()))
            Rows.resize(static_cast<std::size_t>(row));
        Rows.insert(Rows.begin() + row, Row{firstText, {}, {}, false});
    }
    void SetCurrentRow(int row) override { Current = row; }
    int CurrentRow() const override { return Current; }
    void SetCellText(int row, GridColumn column, const std::string& text) override {
        At(row).Texts[column] = text;
    }
    void SetCellPicture(int row, GridColumn column, int picture) override {
        At(row).Pictures[column] = picture;
    }
    void ScrollRowIntoView(int row) override { Scrolled.push_back(row); }
    void SetRowEmphasis(int row, bool on) override { At(row).Bold = on; }
    int MessageRows() const { return static_cast<int>(Rows.size()) - 1; }
    Row& At(int row) {
        if (row >= static_cast<int>(Rows.size()))
            Rows.resize(static_cast<std::size_t>(row) + 1);
        return Rows[static_cast<std::size_t>(row)];
    }
};

class RecordingDisplay : public DisplayView {
public:
    std::vector<std::pair<std::string, std::string>> Shown; // caption, text
    std::vector<DisplayedText> Holds;                       // what each text held
    void ShowText(const std::string& caption, const std::string& text,
                  DisplayedText holds = DisplayedText::Message) override {
        Shown.emplace_back(caption, text);
        Holds.push_back(holds);
    }
};

// Seconds advance only when the test says so, or by Step on every reading.
class ManualClock : public Clock {
public:
    std::int64_t Now_ = 1000;
    std::int64_t Step = 0;
    LocalDateTime Local{2026, 12, 13, 9, 5, 7};
    std::int64_t Seconds() override {
        const auto now = Now_;
        Now_ += Step;
        return now;
    }
    LocalDateTime Now() override { return Local; }
};

// Runs a test-supplied action each time events are let run, also in a wait.
class ScriptedEventPump : public EventPump {
public:
    int Calls = 0;
    int Waits = 0; // of Calls, the passes that would have slept until an event came
    std::function<void()> OnDoEvents;
    void DoEvents() override {
        ++Calls;
        if (OnDoEvents)
            OnDoEvents();
    }
    void WaitForEvents(int) override {
        ++Waits;
        DoEvents();
    }
};

// The socket: records every text sent; the test delivers events to the listener.
class ScriptedTransport : public SocketTransport {
public:
    SocketEvents* Listener = nullptr;
    std::vector<std::string> SentTexts;
    std::deque<SendResult> SendResults;       // consumed one per Send; empty = success
    std::map<std::string, std::string> Hosts; // name -> dotted
    int ResolveCalls = 0;
    int StartConnectError = 0;
    std::vector<std::pair<std::string, int>> ConnectRequests;
    std::vector<SecureMode> Modes;        // of each connect request
    std::vector<std::string> ServerNames; // the name each certificate had to carry
    int StartTlsCalls = 0;
    std::size_t WritesAtStartTls = 0; // texts sent when the handshake was asked for
    bool Open = false;
    int CloseCalls = 0;
    int ReleaseCalls = 0;
    std::uint64_t Writes = 0;                       // successful sends since the last connect
    int WatchedSeconds = 0;                         // what WatchForReply last asked; 0 = not watching
    std::vector<int> WatchRequests;                 // every WatchForReply, in order
    std::function<void(const std::string&)> OnSend; // a scripted server answering

    void SetListener(SocketEvents* listener) override { Listener = listener; }
    int Resolve(const std::string& hostName, std::string& dotted) override {
        ++ResolveCalls;
        auto it = Hosts.find(hostName);
        if (it == Hosts.end())
            return 11001; // host not found
        dotted = it->second;
        return 0;
    }
    int StartConnect(const std::string& address, int port, SecureMode mode,
                     const std::string& serverName) override {
        ConnectRequests.emplace_back(address, port);
        Modes.push_back(mode);
        ServerNames.push_back(serverName);
        Writes = 0;
        WatchedSeconds = 0;
        if (StartConnectError == 0)
            Open = true;
        return StartConnectError;
    }
    void StartTls() override {
        ++StartTlsCalls;
        WritesAtStartTls = SentTexts.size();
    }
    SendResult Send(const std::string& text) override {
        SentTexts.push_back(text);
        SendResult result;
        if (!SendResults.empty()) {
            result = SendResults.front();
            SendResults.pop_front();
        }
        if (result.ErrorNumber == 0) {
            ++Writes;
            if (OnSend)
                OnSend(text);
        }
        return result;
    }
    bool Room = true; // what HasRoomToSend answers
    bool HasRoomToSend() const override { return Room; }
    void Close() override {
        ++CloseCalls;
        Open = false;
        WatchedSeconds = 0;
    }
    void Release() override { ++ReleaseCalls; }
    bool IsOpen() const override { return Open; }
    std::string StackDescription() const override { return "Scripted transport"; }
    std::uint64_t WritesMade() const override { return Writes; }
    void WatchForReply(int seconds) override {
        WatchedSeconds = seconds;
        WatchRequests.push_back(seconds);
    }

    // The server stays silent past the limit: the time-out event, when watching.
    bool Silence() {
        if (Listener == nullptr || WatchedSeconds <= 0 || !Open)
            return false;
        WatchedSeconds = 0;
        Listener->OnReplyTimeout();
        return true;
    }

    // Commands as sent, without their CR LF.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const auto& text : SentTexts)
            commands.push_back(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0
                                   ? text.substr(0, text.size() - 2)
                                   : text);
        return commands;
    }
};

// Thrown by ExpectingFatalReporter so a test can see the program "end".
struct ProgramEnded {
    std::string Module, Procedure;
    int ErrorNumber;
    std::string ErrorDescription;
};

class StrictFatalReporter : public FatalErrorReporter {
public:
    FatalErrorState Failure;
    bool Expected = false;
    FatalErrorState& State() override { return Failure; }
    [[noreturn]] void ReportFatalError(const std::string& moduleName,
                                       const std::string& procedureName) override {
        if (!Expected)
            ADD_FAILURE() << "unexpected fatal error " << Failure.ErrorNumber << " in " << moduleName << ":"
                          << procedureName << ": " << Failure.ErrorDescription;
        throw ProgramEnded{moduleName, procedureName, Failure.ErrorNumber, Failure.ErrorDescription};
    }
};

// Every platform service as a recording double, bundled the way the core takes them.
struct RecordingServices {
    RecordingServices() : RecordingServices(Grid) {}
    // The core draws on `grid` instead of the recording grid (a grid under test).
    explicit RecordingServices(GridView& grid)
        : services{Socket, Events, Clock, Boxes, View, grid, Display, Log, Fatal} {}
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    RecordingLogger Log;
    ScriptedMessageBoxes Boxes;
    RecordingSessionView View;
    RecordingGrid Grid;
    RecordingDisplay Display;
    ManualClock Clock;
    ScriptedEventPump Events;
    ScriptedTransport Socket;
    StrictFatalReporter Fatal;
    Services services;
};

// A rig holding the recording services, under the short names its tests use.
struct RecordingServicesRig {
    RecordingServices doubles;
    RecordingLogger& log = doubles.Log;
    ScriptedMessageBoxes& boxes = doubles.Boxes;
    RecordingSessionView& view = doubles.View;
    RecordingGrid& grid = doubles.Grid;
    RecordingDisplay& display = doubles.Display;
    ScriptedTransport& socket = doubles.Socket;
    ScriptedEventPump& events = doubles.Events;
    ManualClock& clock = doubles.Clock;
    StrictFatalReporter& fatal = doubles.Fatal;
    Services& services = doubles.services;
};

} // namespace pelnor::test
