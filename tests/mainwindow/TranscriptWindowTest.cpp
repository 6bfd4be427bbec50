// The whole program with its real main window against a server in the test's
// own process that follows a transcript: Connect on the window's menu logs in,
// scans the account, and the grid's rows show what the server sent.
#include "mainwindow/MainWindowRig.h"

#include "mainwindow/grid/GridFilterBar.h"
#include "support/QtWait.h"
#include "support/TempFolder.h"
#include "support/TranscriptTransport.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Clicks the Size column's title twice, as a person does: the largest first.
void SortBySizeLargestFirst(MainWindowRig& rig) {
    QHeaderView& header = *rig.Grid().horizontalHeader();
    const int size = rig.Window().GridFlags().Positions.SizeColumn;
    const QPoint title(header.sectionViewportPosition(size) + header.sectionSize(size) / 2,
                       header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
}

TEST(TranscriptWindow, ConnectScansTheAccountIntoTheGridAndDisconnectQuits) {
    TranscriptTransport server({
        // clang-format off
        "S: +OK POP3 ready",
        "C: USER alice",
        "S: +OK alice",
        "C: PASS secret",
        "S: +OK logged in",
        "C: STAT",
        "S: +OK 2 1234",
        "C: TOP 1 0",
        "S: +OK",
        "S: From: Ann <ann@example.org>",
        "S: To: alice@example.org",
        "S: Subject: Lunch",
        "S: .",
        "C: TOP 2 0",
        "S: +OK",
        "S: From: bob@example.org",
        "S: Subject: Minutes",
        "S: .",
        "C: LIST",
        "S: +OK",
        "S: 1 700",
        "S: 2 534",
        "S: .",
        "C: QUIT",
        "S: +OK bye",
        // clang-format on
    });
    MainWindowRig rig("", 1, TwoAccounts(), 0, &server);
    const Pop3Session& session = rig.State().Session;

    rig.Window().Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; }));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"127.0.0.1", 1}}), server.Connections);
    EXPECT_EQ((std::vector<std::string>{"Lunch", "Minutes"}), rig.Subjects());
    const GridColumnPositions& at = rig.Window().GridFlags().Positions;
    EXPECT_EQ("Ann <ann@example.org>", rig.Grid().TextAt(1, at.FromColumn).toStdString());
    EXPECT_EQ("bob@example.org", rig.Grid().TextAt(2, at.FromColumn).toStdString());

    rig.Window().Action("mnuDisconnect")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !session.Connected && server.Finished(); }));
}

// A sorted grid changes which rows a person selects, never which messages the
// server is told to delete: the DELE commands name the server's numbers, in
// the server's order.
TEST(TranscriptWindow, DeletingFromASortedGridSendsTheServersNumbers) {
    const auto headers = [](int k) {
        const std::string n = std::to_string(k);
        return std::vector<std::string>{"C: TOP " + n + " 0", "S: +OK",
                                        "S: From: sender" + n + "@example.org", "S: Subject: Message " + n,
                                        "S: ."};
    };
    std::vector<std::string> transcript = {"S: +OK POP3 ready", "C: USER alice", "S: +OK alice",
                                           "C: PASS secret",    "S: +OK in",     "C: STAT",
                                           "S: +OK 3 1800"};
    for (int k = 1; k <= 3; ++k)
        for (const std::string& line : headers(k))
            transcript.push_back(line);
    for (const char* line : {"C: LIST", "S: +OK", "S: 1 300", "S: 2 900", "S: 3 600", "S: ."})
        transcript.push_back(line);
    // Disconnection: the marked messages' headers read again, then one DELE each.
    for (int k : {2, 3})
        for (const std::string& line : headers(k))
            transcript.push_back(line);
    for (const char* line :
         {"C: DELE 2", "S: +OK deleted", "C: DELE 3", "S: +OK deleted", "C: QUIT", "S: +OK bye"})
        transcript.push_back(line);
    TranscriptTransport server(transcript);
    MainWindowRig rig("", 1, TwoAccounts(), 0, &server);
    const Pop3Session& session = rig.State().Session;
    rig.Window().Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; }));

    // Size, twice: the largest first, so the rows show messages 2, 3 and 1.
    MailGridWidget& grid = rig.Grid();
    grid.Refresh();
    SortBySizeLargestFirst(rig);
    EXPECT_EQ((std::vector<std::string>{"Message 2", "Message 3", "Message 1"}), rig.Subjects());

    // The top two rows, selected as a person does and marked.
    const auto rowCentre = [&](int row) { return grid.visualRect(grid.model()->index(row - 1, 0)).center(); };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(2));
    rig.Window().Action("mnuDeleteSelectedMessages")->trigger();
    EXPECT_EQ(session.MarkedCount, 2);

    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Window().Action("mnuDisconnect")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !session.Connected && server.Finished(); }))
        << "DELE 2 and DELE 3, as the transcript has them";
    EXPECT_EQ(rig.State().EntryOf(1, 1)->DeletionMark, 0) << "message 1 was never selected";
}

// Saving acts on the message of the row a person selected, as the grid shows
// it: in the server's order, sorted by size (largest first: 2, 3, 1) and
// filtered by a word that hides message 2 (rows 1, 3). "Save all" saves the
// rows shown.
struct SavingCase {
    const char* Name;
    const char* SortTitle; // a column title clicked twice (largest first); null for none
    const char* Filter;    // words typed in the filter field; null for none
    int Row;               // the row selected
    int Message;           // the message it shows
    std::vector<int> All;  // the messages "Save all" saves, in the server's order
};

class SavingShownRows : public ::testing::TestWithParam<SavingCase> {};

INSTANTIATE_TEST_SUITE_P(Arranged, SavingShownRows,
                         ::testing::Values(SavingCase{"ServerOrder", nullptr, nullptr, 2, 2, {1, 2, 3}},
                                           SavingCase{"SortedBySizeDown", "Size", nullptr, 3, 1, {1, 2, 3}},
                                           SavingCase{"FilteredHidingOne", nullptr, "lunch", 2, 3, {1, 3}}),
                         [](const ::testing::TestParamInfo<SavingCase>& each) {
                             return std::string(each.param.Name);
                         });

TEST_P(SavingShownRows, SaveSelectedAndSaveAllTakeTheMessagesOfTheRowsShown) {
    const SavingCase& c = GetParam();
    const char* subjects[] = {"Lunch on Friday", "Budget", "Lunch again"};
    const char* sizes[] = {"300", "900", "600"};
    std::vector<std::string> transcript = {"S: +OK POP3 ready", "C: USER alice", "S: +OK alice",
                                           "C: PASS secret",    "S: +OK in",     "C: STAT",
                                           "S: +OK 3 1800"};
    const auto add = [&](std::initializer_list<std::string> lines) {
        transcript.insert(transcript.end(), lines.begin(), lines.end());
    };
    for (int k = 1; k <= 3; ++k)
        add({"C: TOP " + std::to_string(k) + " 0", "S: +OK", "S: From: sender@example.org",
             std::string("S: Subject: ") + subjects[k - 1], "S: ."});
    add({"C: LIST", "S: +OK"});
    for (int k = 1; k <= 3; ++k)
        add({"S: " + std::to_string(k) + " " + sizes[k - 1]});
    add({"S: ."});
    const auto retrieval = [&](int k) {
        add({"C: RETR " + std::to_string(k), "S: +OK", "S: From: sender@example.org",
             std::string("S: Subject: ") + subjects[k - 1], "S: Date: Mon, 12 Jan 1998 10:00:00 +0000",
             "S: ", "S: Text of message " + std::to_string(k), "S: ."});
    };
    retrieval(c.Message);
    for (int k : c.All)
        retrieval(k);
    add({"C: QUIT", "S: +OK bye"});
    TranscriptTransport server(transcript);
    MainWindowRig rig("", 1, TwoAccounts(), 0, &server);
    TempFolder target;
    AccountSettings& alice = rig.State().AccountOf(1);
    alice.SavingDirectory = target.Path().string();
    alice.SavingFileName = "saved.txt";
    const std::string saved = (target.Path() / "saved.txt").string();
    const Pop3Session& session = rig.State().Session;
    rig.Window().Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; }));

    MailGridWidget& grid = rig.Grid();
    grid.Refresh();
    if (c.SortTitle != nullptr) {
        SortBySizeLargestFirst(rig);
    }
    if (c.Filter != nullptr)
        QTest::keyClicks(rig.Window().FilterBar()->Field(), c.Filter);
    ASSERT_EQ(subjects[c.Message - 1], rig.Subjects().at(static_cast<std::size_t>(c.Row - 1)));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(c.Row - 1, 0)).center());
    rig.Window().Action("mnuSaveSelectedMessages")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !session.Busy && !session.SavingInProgress; }));
    const std::string one = ReadBytes(saved);
    EXPECT_NE(std::string::npos, one.find("Text of message " + std::to_string(c.Message) + "\r\n")) << one;
    for (int k = 1; k <= 3; ++k) {
        if (k != c.Message) {
            EXPECT_EQ(std::string::npos, one.find("Text of message " + std::to_string(k))) << one;
        }
    }

    rig.Window().Action("mnuSaveAllMessages")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !session.Busy && !session.SavingInProgress; }));
    const std::string all = ReadBytes(saved).substr(one.size());
    std::string texts;
    for (std::size_t at = all.find("Text of message "); at != std::string::npos;
         at = all.find("Text of message ", at + 1))
        texts += all.substr(at + 16, 1);
    std::string expected;
    for (int k : c.All)
        expected += std::to_string(k);
    EXPECT_EQ(expected, texts) << "the messages of the rows shown, in the server's order";

    rig.Window().Action("mnuDisconnect")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !session.Connected && server.Finished(); }));
}

} // namespace
} // namespace pelnor::test
