// The status row's progress bar: shown with messages done of N while a scan
// pass or the deletion sequence runs, hidden when it ends, however it ends.
#include "session/ConnectionDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace pelnor::test {
namespace {

using Steps = std::vector<std::pair<int, int>>;
// The view records {-1, -1} as its progress while the bar is hidden, so a history of Steps can
// show exactly when the bar went away.
const std::pair<int, int> Hidden{-1, -1};

// With three messages the retrieval makes two passes, and each counts 0 to 3 of 3; the bar hides
// only once, after the second pass, not between the two.
TEST(Progress, EachScanPassCountsItsMessagesAndTheEndOfTheRetrievalHidesTheBar) {
    SessionRig rig;
    rig.AddMessages(3);
    rig.ConnectAndRead();
    EXPECT_EQ(rig.View.ProgressHistory,
              (Steps{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, Hidden}))
        << "headers, then sizes";
    EXPECT_EQ(rig.View.Status, " Connected to pop.example: 3 messages (6000 bytes)") << "the texts stay";
}

TEST(Progress, TheDeletionSequenceCountsTheHeaderChecksAndTheDelesOfTheMarkedMessages) {
    SessionRig rig;
    rig.AddMessages(5);
    rig.ConnectAndRead();
    // Messages are marked out of order, but the first header check is for message 2, so the checks
    // follow message numbers. Three checks plus three DELEs give the total of 6.
    rig.Mark({5, 2, 4});
    rig.Boxes.Expect(BoxAnswer::Yes);
    // The retrieval's own steps are dropped here, so the history below holds only the deletion
    // sequence.
    rig.View.ProgressHistory.clear();
    rig.Control.mnuDisconnect_Click();
    // The Disconnect click already shows 0 of 6 before any reply is processed.
    EXPECT_EQ(rig.View.Progress, std::make_pair(0, 6)) << "shown with the first header check";
    EXPECT_EQ(rig.View.Status, " Checking the headers of message 2");
    rig.Run();
    EXPECT_EQ(rig.View.ProgressHistory,
              (Steps{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, Hidden}));
    EXPECT_EQ(rig.Server.Removed.size(), 3u);
}

// One way a pass can end while it is under way. The server withholds its reply to StopAt, so the
// pass stalls there; End then brings about the ending.
struct Ending {
    const char* Name;
    const char* StopAt; // the command the server leaves unanswered
    bool Deleting;      // the ending comes during the deletion sequence
    std::function<void(SessionRig&)> End;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.Name;
}

class ProgressEndings : public ::testing::TestWithParam<Ending> {};

// Each ending runs on four messages. The assertions before End prove the pass had counted at least
// one step and was stalled with the bar shown. The assertions after End require the bar hidden and
// the session no longer busy.
TEST_P(ProgressEndings, HideTheBar) {
    const Ending& ending = GetParam();
    SessionRig rig;
    rig.AddMessages(4);
    const std::string stopAt = ending.StopAt;
    // Returning false for the stop command leaves it unanswered; every other command is answered
    // as usual.
    rig.Server.BeforeAnswer = [&](const std::string& command) { return command != stopAt; };
    // Marking messages 1 to 3 means the sequence reaches DELE 2 only after its header checks and
    // the first DELE, so the progress is already above zero there.
    if (ending.Deleting) {
        rig.ConnectAndRead();
        rig.Mark({1, 2, 3});
        rig.Boxes.Expect(BoxAnswer::Yes);
        rig.Control.mnuDisconnect_Click();
    } else {
        rig.ConnectAndRead();
    }
    rig.Run();
    ASSERT_NE(rig.View.Progress, Hidden) << "the pass was under way";
    EXPECT_GT(rig.View.Progress.first, 0);
    ending.End(rig);
    // This second Run processes whatever End queued or caused.
    rig.Run();
    EXPECT_EQ(rig.View.Progress, Hidden);
    EXPECT_FALSE(rig.Session.Busy);
}

// Each case's Name becomes its test name, so a failure reads as, for example,
// ServerClosesInTheDeletion.
INSTANTIATE_TEST_SUITE_P(EveryWay, ProgressEndings,
                         ::testing::Values(Ending{"ServerClosesInTheScan", "TOP 3 0", false,
                                                  [](SessionRig& rig) { rig.ServerCloses(); }},
                                           Ending{"ErrorReplyInTheScan", "TOP 3 0", false,
                                                  [](SessionRig& rig) {
                                                      // The error reply raises a message box, which is
                                                      // answered Ok; the -ERR line is queued as the reply
                                                      // to the stalled TOP 3 0.
                                                      rig.Boxes.Expect(BoxAnswer::Ok);
                                                      rig.Server.Pending.push_back(
                                                          "-ERR message vanished\r\n");
                                                  }},
                                           Ending{"UserDisconnectsInTheScan", "TOP 3 0", false,
                                                  [](SessionRig& rig) { rig.Control.mnuDisconnect_Click(); }},
                                           Ending{"ReplyTimeoutInTheScan", "TOP 3 0", false,
                                                  [](SessionRig& rig) { rig.SocketEvents.OnReplyTimeout(); }},
                                           Ending{"ServerClosesInTheDeletion", "DELE 2", true,
                                                  [](SessionRig& rig) { rig.ServerCloses(); }},
                                           Ending{"CancelInTheDeletion", "DELE 2", true,
                                                  [](SessionRig& rig) {
                                                      // The Deleting window is closed first, and only then
                                                      // is DELE 2 answered. The sequence meets the cancel
                                                      // when that reply arrives. Clearing BeforeAnswer
                                                      // lets any later command be answered as well.
                                                      rig.Deleting.Close();
                                                      rig.Server.BeforeAnswer = nullptr;
                                                      rig.Server.Answer("DELE 2");
                                                  }}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
} // namespace pelnor::test
