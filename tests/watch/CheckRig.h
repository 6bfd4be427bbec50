#pragma once
// A whole session rig (connection control, the real engine, a scripted mailbox)
// with the background checks on top, a program folder of its own and the real
// kill rules.

#include "mailkill/MailKillEvaluation.h"
#include "session/ConnectionDoubles.h"
#include "support/TempFolder.h"
#include "watch/BackgroundChecks.h"
#include "watch/SeenMessages.h"

#include <string>
#include <vector>

namespace pelnor::test {

struct NoCommandLineRun : AutoSequence {
    int Calls = 0;
    void NextAutoConnection() override { ++Calls; }
};

class CheckRig : public SessionRig, public NewMailView {
public:
    TempFolder Folder;
    KillRules Rules;
    NoCommandLineRun CommandLineRun;
    bool Dialog = false;
    std::vector<CheckReport> Reports;
    BackgroundChecks Checks{State, services, Control, CommandLineRun, *this};

    CheckRig() {
        State.ProgramFolder = Folder.Path().string();
        Calls.OnNextAuto = [this] { Checks.NextAutoConnection(); };
        Calls.OnApplyMailKill = [this] { ApplyMailKill(State, services, Rules); };
        State.AccountOf(1).IncludeInChecks = true;
    }

    bool DialogOpen() const override { return Dialog; }
    void CheckEnded(const CheckReport& report) override { Reports.push_back(report); }

    // One turn, played to its end; the commands it sent, from STAT on.
    std::vector<std::string> CheckOnce() {
        Socket.SentTexts.clear();
        Checks.CheckAccounts();
        Run();
        Server.ForgetRemoved();
        std::vector<std::string> commands;
        bool started = false;
        for (const std::string& command : Commands()) {
            started = started || command == "STAT";
            if (started)
                commands.push_back(command);
        }
        return commands;
    }
    void Deliver(const std::string& from, const std::string& subject, const std::string& uid) {
        Server.Mailbox.push_back({from, "alice@example.com", subject, 500, "", uid});
    }
    std::string SeenFile() const { return Folder.File(SeenMessagesFileName("Alice")); }
};

} // namespace pelnor::test
