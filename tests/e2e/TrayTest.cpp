// The pelnor executable watching Dovecot from the tray of a desktop of the test's
// own: an X server with a window manager, and a private D-Bus session bus with a
// tray host's watcher (the StatusNotifierItem protocol) and python3-dbusmock's
// notification daemon on it. What a desktop does to the program is done over the
// bus: the tray menu's items are clicked through the exported menu, the icon is
// activated, a notification is clicked.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "e2e/UnderAWindowManager.h"
#include "support/DovecotServer.h"
#include "support/PrivateSessionBus.h"
#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace pelnor::test {
namespace {

constexpr int LimitMs = 30000;

std::string Mail(const std::string& from, const std::string& subject) {
    return "From: " + from + "\r\nTo: alice@example.org\r\nSubject: " + subject +
           "\r\nDate: Mon, 3 Mar 2025 10:00:00 +0000\r\n\r\nText.\r\n";
}

const std::vector<std::string> Mailbox = {
    Mail("=?UTF-8?Q?Zo=C3=AB_M=C3=BCller?= <zoe@example.org>", "=?UTF-8?B?Q2Fmw6kgYXQgc2l4?="), // Café at six
    Mail("Bob <bob@example.org>", "Minutes")};

class TrayOnADesktop : public UnderAWindowManager {
protected:
    void SetUp() override {
        UnderAWindowManager::SetUp();
        ASSERT_TRUE(bus.Running()) << bus.Error();
        ASSERT_TRUE(bus.StartNotificationDaemon()) << bus.Error();
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    }

    // The program on the display and the bus, checking only when asked (the
    // interval is long) or every second.
    std::unique_ptr<PelnorProcess> StartPelnor(int checkSeconds) {
        QProcessEnvironment env = OnTheDisplay();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(bus.Address()));
        env.insert(QStringLiteral("PELNOR_TEST_CHECK_SECONDS"), QString::number(checkSeconds));
        // Under the sanitizers: whole stacks, so that the suppression of Qt's own
        // leak in its tray check can name the function it comes from.
        const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + QStringLiteral(":fast_unwind_on_malloc=0"));
        auto pelnor = std::make_unique<PelnorProcess>(home.Path(), QStringList{}, env);
        EXPECT_TRUE(pelnor->Started());
        return pelnor;
    }

    int LogLines(const std::string& prefix) const {
        const std::vector<std::string> texts = home.LogTexts("LOG.TXT");
        return static_cast<int>(std::count_if(
            texts.begin(), texts.end(), [&](const std::string& text) { return text.rfind(prefix, 0) == 0; }));
    }
    int Checks() const { return LogLines("Background check of Account 'Alice': "); }
    int LogIns() const { return LogLines("Logged in - retrieving message count"); }

    // The program's main window, once it is on the screen.
    bool WindowShown(const PelnorProcess& pelnor) {
        const XWindowId window = Windows.OfProcess(pelnor.Pid());
        return window != 0 && Windows.Viewable(window);
    }

    // The tray item's bus name, once it registered with the watcher.
    std::string TrayItem() {
        std::string item;
        WaitUntil(
            [&] {
                const std::vector<std::string> items = bus.TrayItems();
                item = items.empty() ? std::string() : items.front();
                return !item.empty();
            },
            LimitMs);
        return item;
    }
    std::string CallItem(const std::string& item, const std::vector<std::string>& call) {
        std::vector<std::string> argv = {"gdbus", "call", "--session", "--dest", item};
        argv.insert(argv.end(), call.begin(), call.end());
        std::string output;
        EXPECT_EQ(bus.Run(argv, &output), 0) << output;
        return output;
    }
    // The labels of the tray menu's items by their ids, from the exported menu.
    std::map<std::string, std::string> MenuIds(const std::string& item) {
        const std::string layout =
            CallItem(item, {"--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.GetLayout", "--",
                            "0", "-1", "@as []"});
        std::map<std::string, std::string> ids; // label -> id
        const std::regex entry(R"(<\((\d+), \{([^{}]*)\})");
        const std::regex label(R"('label': <'([^']*)'>)");
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), entry);
             it != std::sregex_iterator(); ++it) {
            const std::string properties = (*it)[2];
            std::smatch found;
            if (std::regex_search(properties, found, label))
                ids[found[1]] = (*it)[1];
        }
        return ids;
    }
    void ClickMenu(const std::string& item, const std::string& id) {
        CallItem(item, {"--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.Event", "--", id,
                        "clicked", "<''>", "0"});
    }
    std::string ItemProperty(const std::string& item, const std::string& name) {
        return CallItem(item, {"--object-path", "/StatusNotifierItem", "--method",
                               "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierItem", name});
    }
    std::string Tooltip(const std::string& item) { return ItemProperty(item, "ToolTip"); }

    PrivateSessionBus bus;
    DovecotServer dovecot{AliceLogin, AlicePassword, Mailbox};
    PreparedHome home{dovecot.Port(), [](AccountTable& accounts, GlobalOptions& options) {
                          options.CheckMinutes = 1;
                          options.StartInTray = true;
                          accounts[1].IncludeInChecks = true;
                      }};
};

TEST_F(TrayOnADesktop, TheTrayItemsMenuChecksTellsWhoWroteAndTheNotificationOpensTheAccount) {
    ASSERT_TRUE(bus.StartStatusNotifierWatcher()) << bus.Error();
    auto pelnor = StartPelnor(600);
    const std::string item = TrayItem();
    ASSERT_FALSE(item.empty()) << pelnor->ErrorText();

    // The menu as the desktop shows it; "Check Now" runs a check at once.
    const std::map<std::string, std::string> ids = MenuIds(item);
    for (const char* label : {"_Open Pelnor", "_Check Now", "_Pause Checks", "E_xit"})
        ASSERT_TRUE(ids.count(label)) << label << " is not in the tray menu";
    EXPECT_EQ(Checks(), 0);
    const std::string quietIcon = ItemProperty(item, "IconPixmap");
    ClickMenu(item, ids.at("_Check Now"));
    ASSERT_TRUE(WaitUntil([&] { return Checks() == 1; }, LimitMs)) << pelnor->ErrorText();

    // The desktop is told who wrote, decoded; the tooltip counts the news.
    ASSERT_TRUE(
        WaitUntil([&] { return bus.NotificationLog().find(" Notify ") != std::string::npos; }, LimitMs));
    const std::string notified = bus.NotificationLog();
    EXPECT_NE(notified.find("Zoë Müller"), std::string::npos) << notified;
    EXPECT_NE(notified.find("Café at six"), std::string::npos) << notified;
    EXPECT_NE(notified.find("Bob"), std::string::npos) << notified;
    EXPECT_EQ(notified.find("=?UTF-8?"), std::string::npos) << notified;
    EXPECT_NE(Tooltip(item).find("Alice: 2 new of 2"), std::string::npos) << Tooltip(item);
    // The icon tells of news, and goes back once they are read.
    EXPECT_TRUE(WaitUntil([&] { return ItemProperty(item, "IconPixmap") != quietIcon; }, LimitMs));
    // Started in the tray, and a check does not bring the window up.
    EXPECT_FALSE(WindowShown(*pelnor));

    // A click on the notification brings the window up and reads the mailbox.
    const int logIns = LogIns();
    ASSERT_TRUE(bus.InvokeNotificationAction(1, "default"));
    EXPECT_TRUE(WaitUntil([&] { return WindowShown(*pelnor); }, LimitMs));
    EXPECT_TRUE(WaitUntil([&] { return LogIns() == logIns + 1; }, LimitMs)) << pelnor->ErrorText();
    // The account is opened: its messages are no longer news.
    EXPECT_TRUE(
        WaitUntil([&] { return Tooltip(item).find("Alice: 0 new of 2") != std::string::npos; }, LimitMs))
        << Tooltip(item);
    EXPECT_EQ(ItemProperty(item, "IconPixmap"), quietIcon);
    EXPECT_EQ(Checks(), 1);
}

TEST_F(TrayOnADesktop, ActivatingTheIconShowsTheWindowAndExitFromTheMenuEndsTheProgram) {
    ASSERT_TRUE(bus.StartStatusNotifierWatcher()) << bus.Error();
    auto pelnor = StartPelnor(600);
    const std::string item = TrayItem();
    ASSERT_FALSE(item.empty()) << pelnor->ErrorText();
    EXPECT_FALSE(WindowShown(*pelnor));

    CallItem(item, {"--object-path", "/StatusNotifierItem", "--method", "org.kde.StatusNotifierItem.Activate",
                    "--", "10", "10"});
    ASSERT_TRUE(WaitUntil([&] { return WindowShown(*pelnor); }, LimitMs));
    // No news: only the window; nothing connects.
    EXPECT_EQ(LogIns(), 0);

    ClickMenu(item, MenuIds(item).at("E_xit"));
    ASSERT_TRUE(pelnor->WaitForExit(LimitMs)) << pelnor->ErrorText();
    EXPECT_TRUE(pelnor->ExitedNormally());
    EXPECT_EQ(pelnor->ExitCode(), 0);
}

// A desktop without a tray loses nothing: "start in the tray" leaves the window
// up, the checks run, and the notification still comes; closing the window ends
// the program.
TEST_F(TrayOnADesktop, WithoutATrayTheWindowStaysAndTheNotificationsStillCome) {
    auto pelnor = StartPelnor(1);
    ASSERT_TRUE(WaitUntil([&] { return WindowShown(*pelnor); }, LimitMs)) << pelnor->ErrorText();
    ASSERT_TRUE(
        WaitUntil([&] { return bus.NotificationLog().find(" Notify ") != std::string::npos; }, LimitMs))
        << pelnor->ErrorText();
    EXPECT_NE(bus.NotificationLog().find("Zoë Müller"), std::string::npos) << bus.NotificationLog();
    EXPECT_TRUE(bus.TrayItems().empty());

    Windows.RequestClose(Windows.OfProcess(pelnor->Pid()));
    ASSERT_TRUE(pelnor->WaitForExit(LimitMs)) << pelnor->ErrorText();
    EXPECT_EQ(pelnor->ExitCode(), 0);
}

} // namespace
} // namespace pelnor::test
