// The program left running with checks every second against Dovecot: mail
// delivered between two checks is reported, and junk the rules kill is deleted
// on the server before anyone connects, when the account asked for that.
#include "e2e/ProgramOnDovecot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace pelnor::test {
namespace {

std::string Mail(const std::string& from, const std::string& subject) {
    return "From: " + from + "\r\nTo: alice@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 3 Mar 2025 10:00:00 +0000\r\n\r\nText.\r\n";
}

// Delivers a message into Alice's Maildir as a mail server would, owned by the mail user.
void Deliver(const DovecotServer& server, const std::string& name, const std::string& text) {
    const std::filesystem::path path =
        std::filesystem::path(server.Folder()) / "mail" / AliceLogin / "Maildir" / "new" / name;
    WriteBytes(path.string(), text);
    if (const passwd* mail = ::getpwnam("mail")) {
        ASSERT_EQ(::chown(path.c_str(), mail->pw_uid, mail->pw_gid), 0);
    }
}

class BackgroundCheckOnDovecot : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("PELNOR_TEST_CHECK_SECONDS", "1", 1);
        // No desktop's notification service is reached from a test.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelnor-test-bus", 1);
    }
    void TearDown() override { unsetenv("PELNOR_TEST_CHECK_SECONDS"); }

    int Checks() {
        int checks = 0;
        for (const std::string& text : run.Home.LogTexts("LOG.TXT"))
            if (text.rfind("Background check of Account 'Alice': ", 0) == 0)
                ++checks;
        return checks;
    }

    ProgramOnDovecot run{
        {Mail("Bob <bob@example.org>", "Minutes"), Mail("Seller <s@junk.example>", "Cheap pills")},
        [](AccountTable& accounts, GlobalOptions& options) {
            options.CheckMinutes = 1;
            accounts[1].IncludeInChecks = true;
            accounts[1].KillDuringChecks = true;
            accounts[1].DeleteKilledDuringChecks = true;
        }};
};

TEST_F(BackgroundCheckOnDovecot, NewMailIsReportedAndTheKilledJunkIsDeletedOnTheServer) {
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(WaitUntil([&] { return Checks() >= 1 && !run.Session().Connected; }, SessionLimitMs))
        << run.Server.LogText();
    // The rules killed the junk ("pills") and the check deleted it; the rest stays.
    EXPECT_EQ(SubjectsOnServer(run.Server.Port(), AliceLogin, AlicePassword),
              (std::vector<std::string>{"Minutes"}));
    EXPECT_TRUE(run.Home.Logged("LOGKILL.TXT", "  Subject:   Cheap pills"));
    EXPECT_FALSE(run.Home.Logged("LOGKILL.TXT", "  Subject:   Minutes"));

    Deliver(run.Server, "2000000000.M1P1.pelnor", Mail("=?UTF-8?Q?Zo=C3=AB?= <zoe@example.org>", "Lunch"));
    Deliver(run.Server, "2000000001.M2P1.pelnor", Mail("Seller <s@junk.example>", "More pills"));
    ASSERT_TRUE(WaitUntil([&] { return Checks() >= 2 && !run.Session().Connected; }, SessionLimitMs));
    EXPECT_EQ(SubjectsOnServer(run.Server.Port(), AliceLogin, AlicePassword),
              (std::vector<std::string>{"Minutes", "Lunch"}));
    EXPECT_TRUE(run.Home.Logged("LOGKILL.TXT", "  Subject:   More pills"));
    // Both checks' news add up in the tray until the account is opened.
    EXPECT_EQ(run.Program->Watch().Summary().Tooltip(), "Pelnor\nAlice: 2 new of 2");
    // The second check read only the new messages' headers.
    const std::vector<std::string> log = run.Home.LogTexts("LOG.TXT");
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& text) {
                                return text.rfind("Retrieving 2 new message headers.", 0) == 0;
                            }),
              2); // the first check: both messages; the second: the two delivered
    EXPECT_TRUE(run.Boxes.Shown.empty());
}

// The user's Connect or closing the window while a check holds the connection
// waits for that check, then happens.
TEST_F(BackgroundCheckOnDovecot, ConnectAndCloseDuringACheckHappenWhenTheCheckEnds) {
    ASSERT_TRUE(run.Start());
    run.Program->Window().show();
    ASSERT_TRUE(WaitUntil([&] { return run.Session().Check.Active; }, SessionLimitMs));
    run.Program->Connect();
    ASSERT_TRUE(
        WaitUntil([&] { return ScanOver(run.Session()) && !run.Session().Check.Active; }, SessionLimitMs));
    EXPECT_EQ(Checks(), 1);
    EXPECT_FALSE(run.Session().AutoMode);
    EXPECT_EQ(run.State().ListOf(1).MessageCount, 1); // the junk went in the check
    run.Program->Disconnect();
    ASSERT_TRUE(WaitUntil([&] { return !run.Session().Connected && !run.Session().Busy; }, SessionLimitMs));

    ASSERT_TRUE(WaitUntil([&] { return run.Session().Check.Active; }, SessionLimitMs));
    EXPECT_FALSE(run.Program->Window().close()); // refused for now
    EXPECT_TRUE(WaitUntil([&] { return !run.Program->Window().isVisible(); }, SessionLimitMs));
    EXPECT_TRUE(run.Home.Logged("LOG.TXT", "POP3 Pelnor closing down"));
    EXPECT_EQ(Checks(), 2);
    EXPECT_TRUE(run.Boxes.Shown.empty());
}

} // namespace
} // namespace pelnor::test
