// The pelnor executable as a user (or a script) starts it.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "support/InOrder.h"

#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "failure/FatalReport.h"
#include "logs/FileLogger.h"
#include "mailkill/KillFile.h"
#include "session/ProgramExitCodes.h"
#include "session/SessionDiagnostics.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace pelnor::test {
namespace {

constexpr int ExitLimitMs = 30000;

std::string StartLine() {
    return "POP3 Pelnor started ~" + PlatformText() + " version 1.0";
}

TEST(PelnorExecutable, UnattendedRunReadsTheAccountLogsItDisconnectsAndExits) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port());

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(pelnor.WaitForExit(ExitLimitMs)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_TRUE(pelnor.ExitedNormally());
    EXPECT_EQ(0, pelnor.ExitCode()) << pelnor.ErrorText();

    const std::size_t mailboxSize =
        std::accumulate(AliceMessages.begin(), AliceMessages.end(), std::size_t{0},
                        [](std::size_t sum, const std::string& m) { return sum + m.size(); });
    EXPECT_TRUE(InOrder(home.LogTexts(SessionLogFileName),
                        {StartLine(), "Pelnor started with command line arguments: /CAlice/Z",
                         "Connecting to Account 'Alice' by command line request", "Looking up '127.0.0.1'",
                         "Connecting to '127.0.0.1' (127.0.0.1)",
                         "User 'alice' has 4 messages (" + std::to_string(mailboxSize) + " bytes)",
                         "Disconnecting by command line request", "Disconnected from '127.0.0.1'",
                         "Exiting on command line request", "POP3 Pelnor closing down"}));
    EXPECT_TRUE(
        InOrder(home.LogTexts(KillLogFileName), {StartLine(), "Connected to Account Alice, server 127.0.0.1",
                                                 "Disconnected from 127.0.0.1"}));
    // The rules never run by themselves in an unattended run, so nothing was killed.
    for (const auto& text : home.LogTexts(KillLogFileName))
        EXPECT_EQ(std::string::npos, text.find("has been killed")) << text;
    EXPECT_EQ((std::vector<std::string>{"Hello Alice", "Cheap pills today", "Lunch", "More pills"}),
              SubjectsOnServer(server.Port(), AliceLogin, AlicePassword));
    EXPECT_TRUE(std::filesystem::exists(home.File(IniFileName)));
    EXPECT_FALSE(std::filesystem::exists(home.File("pelx.tmp")));
}

// A UTF-8 terminal passes "Café" as UTF-8 bytes; the account's name is stored in Windows-1252.
TEST(PelnorExecutable, AnAccountNamedInTheLocalesEncodingIsFoundAndLoggedInWindows1252) {
    ScriptedPop3Server server;
    server.AddUser(AliceLogin, AlicePassword);
    server.AddMessage({AliceMessages[0], "", ""});
    PreparedHome home(server.Port(), [](AccountTable& accounts, GlobalOptions& options) {
        accounts[1].Name = "Caf\xE9";
        options.ActiveAccountName = "Caf\xE9";
    });

    QProcessEnvironment utf8;
    utf8.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CCaf\u00E9/Z")}, utf8);
    ASSERT_TRUE(pelnor.Started());
    // The scripted server answers from this process's event loop.
    ASSERT_TRUE(WaitUntil([&] { return !pelnor.Running(); }, ExitLimitMs)) << "pelnor did not end by itself\n"
                                                                           << pelnor.ErrorText();
    EXPECT_EQ(0, pelnor.ExitCode()) << pelnor.ErrorText();
    EXPECT_TRUE(
        InOrder(home.LogTexts(SessionLogFileName), {"Pelnor started with command line arguments: /CCaf\xE9/Z",
                                                    "Connecting to Account 'Caf\xE9' by command line request",
                                                    "Exiting on command line request"}));
    EXPECT_EQ(std::string::npos, pelnor.ErrorText().find("invalid command line arguments"))
        << pelnor.ErrorText();
}

TEST(PelnorExecutable, CorruptSettingsFileEndsThroughTheFatalReportAndIsLeftAsItWas) {
    PreparedHome home(110);
    std::string ini = ReadBytes(home.File(IniFileName));
    const auto line = ini.find("\r\nMFSize=");
    ASSERT_NE(std::string::npos, line) << "the writer wrote no font size line";
    const auto value = ini.find('=', line) + 1;
    ini.replace(value, ini.find("\r\n", value) - value, "huge");
    WriteBytes(home.File(IniFileName), ini);

    PelnorProcess pelnor(home.Path(), {});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(pelnor.WaitForExit(ExitLimitMs)) << "pelnor did not end\n" << pelnor.ErrorText();
    EXPECT_EQ(FatalExitCode, pelnor.ExitCode());
    const std::string shown = pelnor.ErrorText();
    EXPECT_NE(std::string::npos, shown.find("pelnor message box")) << shown;
    EXPECT_NE(std::string::npos, shown.find("ReadIniFile")) << shown;
    EXPECT_EQ(ini, ReadBytes(home.File(IniFileName)));
    // Ended before start-up got as far as the start line.
    EXPECT_FALSE(home.Logged(KillLogFileName, StartLine()));
}

// A hand-edited settings file whose first account line has no name: Bob is read
// from his own server by the command line, and the settings file written at the
// end keeps his option lines, found through the window's own tab captions.
TEST(PelnorExecutable, AnAccountBehindABlankAccountLineUsesItsOwnServerAndKeepsItsOptions) {
    ScriptedPop3Server server;
    server.AddUser("bob", "builder");
    server.AddMessage({"From: carol@example.org\r\nSubject: For Bob\r\n\r\nHi.\r\n", "", ""});
    PreparedHome home(110);
    const std::string bobsOptions = "TabKeys=%f\r\nTabServerPort=" + std::to_string(server.Port()) + "\r\n";
    WriteBytes(home.File(IniFileName),
               "[Global Options]\r\nOptLoggingLevel=1\r\n\r\n[Active Account]\r\nAcAccount=Bob\r\n\r\n"
               "[Account 1]\r\nAccount=\r\nServer=127.0.0.1\r\nLogin=blank\r\nTabServerPort=1\r\n\r\n"
               "[Account 2]\r\nAccount=Bob\r\nServer=127.0.0.1\r\nLogin=bob\r\nEPassword=" +
                   ScrambledPasswordText("builder", ScramblerKey()) + "\r\n" + bobsOptions);

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CBob/Z")});
    ASSERT_TRUE(pelnor.Started());
    // The server lives in this process: its events run while the program works.
    ASSERT_TRUE(WaitUntil([&] { return !pelnor.Running(); }, ExitLimitMs)) << "pelnor did not end by itself\n"
                                                                           << pelnor.ErrorText();
    EXPECT_EQ(0, pelnor.ExitCode()) << pelnor.ErrorText();

    EXPECT_EQ(1, server.Connections());
    EXPECT_NE(server.Received.end(), std::find(server.Received.begin(), server.Received.end(), "USER bob"));
    EXPECT_TRUE(InOrder(home.LogTexts(SessionLogFileName),
                        {"Connecting to Account 'Bob' by command line request",
                         "Disconnected from '127.0.0.1'", "Exiting on command line request"}));

    const std::string saved = ReadBytes(home.File(IniFileName));
    const auto bob = saved.find("\r\n[Account 1]\r\nAccount=Bob\r\nServer=127.0.0.1\r\nLogin=bob\r\n");
    ASSERT_NE(std::string::npos, bob) << saved;
    EXPECT_NE(std::string::npos, saved.find("\r\nAcOptTabSelected=0\r\n", bob)) << saved;
    EXPECT_NE(std::string::npos, saved.find("\r\nTabKeys=%f\r\n", bob)) << saved;
    EXPECT_NE(std::string::npos,
              saved.find("\r\nTabServerPort=" + std::to_string(server.Port()) + "\r\n", bob))
        << saved;
    EXPECT_EQ(std::string::npos, saved.find("blank")) << saved;
    EXPECT_EQ(std::filesystem::status(home.File(IniFileName)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// "/I" leaves no settings behind, and takes none away: the user's pelnor.ini (Alice
// and her stored password) and mailkill.txt stay as they were.
TEST(PelnorExecutable, NoTraceRunLeavesTheUsersSettingsAsTheyWere) {
    PreparedHome home(110);
    const std::string ini = ReadBytes(home.File(IniFileName));
    const std::string kill = ReadBytes(home.File(KillFileName));
    ASSERT_NE(std::string::npos, ini.find("Account=Alice"));

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/I")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(WaitUntil([&] { return home.Logged(KillLogFileName, StartLine()); }, ExitLimitMs))
        << pelnor.ErrorText();
    // Nothing was read: the first run's account dialog came up (and closed by itself).
    EXPECT_NE(std::string::npos, pelnor.ErrorText().find("pelnor account dialog: closed"))
        << pelnor.ErrorText();
    EXPECT_EQ(ini, ReadBytes(home.File(IniFileName)));
    EXPECT_EQ(kill, ReadBytes(home.File(KillFileName)));
}

bool LockedByAProcess(const PreparedHome& home) {
    return std::filesystem::exists(home.File("pelnor.lock"));
}

TEST(PelnorExecutable, SecondCopyOnTheSameFolderEndsAtOnceWhileOtherFoldersRunSideBySide) {
    PreparedHome homeA(110);
    PreparedHome homeB(110);
    PelnorProcess first(homeA.Path(), {});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitUntil([&] { return homeA.Logged(KillLogFileName, StartLine()); }, ExitLimitMs))
        << first.ErrorText();
    ASSERT_TRUE(LockedByAProcess(homeA));

    // A scheduled second run learns from its exit code and standard error why nothing ran.
    PelnorProcess second(homeA.Path(), {QStringLiteral("/CAlice/Z")});
    ASSERT_TRUE(second.Started());
    EXPECT_TRUE(second.WaitForExit(ExitLimitMs)) << "the second copy kept running";
    EXPECT_EQ(ExitAnotherCopyRunning, second.ExitCode());
    EXPECT_NE(std::string::npos, second.ErrorText().find(
                                     "pelnor: another copy is running on the program folder " + homeA.Path()))
        << second.ErrorText();

    PelnorProcess other(homeB.Path(), {});
    ASSERT_TRUE(other.Started());
    EXPECT_TRUE(WaitUntil([&] { return homeB.Logged(KillLogFileName, StartLine()); }, ExitLimitMs))
        << other.ErrorText();
    RunEventsFor(300); // neither copy may end because of the other: time an ending would need
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(other.Running());
    // Only the first copy started on folder A.
    const auto texts = homeA.LogTexts(KillLogFileName);
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), StartLine()));
}

// A first start in an empty folder never waits for a person when boxes answer themselves.
TEST(PelnorExecutable, AFirstStartUnattendedTakesConfigureLaterAndKeepsADefaultFile) {
    TempFolder home;
    PelnorProcess pelnor(home.Path().string(), {});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(WaitUntil(
        [&] {
            return pelnor.ErrorText().find("pelnor welcome window: Configure Later") != std::string::npos;
        },
        ExitLimitMs))
        << pelnor.ErrorText();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home.File(IniFileName)); }, ExitLimitMs));
    EXPECT_TRUE(pelnor.Running());
    EXPECT_EQ(std::string::npos, pelnor.ErrorText().find("account dialog"));
    EXPECT_EQ(std::string::npos, ReadBytes(home.File(IniFileName)).find("\r\nAccount="));
}

} // namespace
} // namespace pelnor::test
