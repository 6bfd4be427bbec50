// One copy per program folder, through the folder's lock and its local socket.
#include "platform/qt/QtSingleInstance.h"
#include "support/QtWait.h"
#include "support/TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>

namespace pelnor::test {
namespace {

// This front window only counts how often it is asked to come to the front.
class CountingWindow : public FrontWindow {
public:
    int Raised = 0;
    void ComeToFront() override { ++Raised; }
};

// Two instances on folder A compete for the same lock, while folder B has its own. The server name
// depends on the folder but not on a trailing slash.
TEST(QtSingleInstance, SecondCopyOnAFolderAsksTheFirstToComeToFrontAndOtherFoldersAreFree) {
    TempFolder folderA, folderB;
    const std::string a = folderA.Path().string(), b = folderB.Path().string();
    CountingWindow window, others;
    int& raised = window.Raised;
    // Only window's count is checked; others belongs to the instances that must not be raised.
    QtSingleInstance first(a, window), second(a, others), elsewhere(b, others);

    EXPECT_FALSE(first.AnotherCopyRunning());
    EXPECT_TRUE(second.AnotherCopyRunning());
    second.BringOtherCopyToFront();
    // The request travels over the local socket and is handled in the event loop, so the test
    // waits rather than checking at once.
    EXPECT_TRUE(WaitUntil([&] { return raised == 1; }, 5000));
    EXPECT_FALSE(elsewhere.AnotherCopyRunning());
    EXPECT_NE(QtSingleInstance::ServerName(a), QtSingleInstance::ServerName(b));
    EXPECT_EQ(QtSingleInstance::ServerName(a), QtSingleInstance::ServerName(a + "/"));
}

TEST(QtSingleInstance, LockLeftByACopyThatDiedDoesNotKeepTheNextOneOut) {
    TempFolder folder;
    // A copy ended by the fatal report leaves its lock behind: the pid of a finished process.
    QProcess gone;
    // The command exits at once, so once it has finished its pid names no running process.
    gone.start(QStringLiteral("true"));
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    ASSERT_GT(deadPid, 0);
    // This writes a lock in the form a real copy leaves: pid, program name and host name, one per
    // line.
    std::ofstream(folder.File(QtSingleInstance::LockFileName))
        << deadPid << "\npelnor\n"
        << QSysInfo::machineHostName().toStdString() << "\n";

    CountingWindow window;
    QtSingleInstance next(folder.Path().string(), window);
    // A lock whose pid is no longer running does not count as another copy.
    EXPECT_FALSE(next.AnotherCopyRunning());
}

} // namespace
} // namespace pelnor::test
