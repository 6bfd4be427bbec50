// Today's international mail against Dovecot: encoded names and subjects in
// several charsets, a folded To, dates in odd forms (the fixed files of
// tests/e2e/international). The grid holds what a person reads, a kill rule
// typed as seen marks exactly its messages and only they are deleted, and a
// picture of the grid under Xvfb is kept for a person to look at.
#include "e2e/PelnorProcess.h"
#include "e2e/ProgramOnDovecot.h"

#include "logs/FileLogger.h"
#include "mailkill/KillFile.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/dialogs/SimpleCombo.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "support/FixedTimeZone.h"
#include "support/XvfbFixture.h"

#include <QAbstractButton>
#include <QImage>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace pelnor::test {
namespace {

std::vector<std::string> InternationalMailbox() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PELNOR_INTERNATIONAL_MAIL))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> messages;
    for (const auto& file : files)
        messages.push_back(ReadBytes(file.string()));
    return messages;
}

struct Shown {
    std::string From, To, Subject, Date, Time;
};

// In UTC, the zone the test sets.
const std::vector<Shown> Expected = {
    {"王小明 <wang@example.cn>", "alice@example.org", "会议通知", "02 Mar 25", "01:07"},
    {"Jürgen Müller <jm@example.de>", "first@example.org, second@example.org", "Réunion de lundi",
     "03 Mar 25", "09:00"},
    {"\"山田太郎\" <yamada@example.jp>", "alice@example.org", "日本語のテスト", "04 Mar 25", "08:00"},
    {"François “Fran” Dupont <f@example.fr>", "alice@example.org", "RÉUNION DE LUNDI", "05 Mar 25", "17:00"},
    {"陳大文 <chen@example.tw>", "alice@example.org", "Re: Réunion de mardi", "", ""},
    {"Zoë Ångström <zoe@example.se>", "alice@example.org",
     "Größe prüfen and a long subject folded over three lines 😀", "07 Mar 25", "11:30"},
    {"André <andre@example.fr>", "alice@example.org", "Party on Friday", "", ""},
};

void ShowEveryColumn(AccountTable& accounts, GlobalOptions& options) {
    AccountSettings& alice = accounts[1];
    alice.ShowDate = alice.ShowTime = alice.ShowTo = alice.ShowFrom = alice.ShowSubject = true;
    options.MainTop = 0;
    options.MainLeft = 0;
    options.MainWidth = 1180 * 15; // twips
    options.MainHeight = 420 * 15;
}

TEST(InternationalMail, TheGridShowsWhatAPersonReadsAndATypedRuleDeletesExactlyItsMessages) {
    UseTimeZone("UTC");
    ProgramOnDovecot run(InternationalMailbox(), ShowEveryColumn);
    ASSERT_TRUE(run.Start());
    PelnorProgram& program = *run.Program;
    ProgramState& state = run.State();
    Pop3Session& session = run.Session();
    const PreparedHome& home = run.Home;

    ASSERT_TRUE(run.ConnectAndScan());
    MailGridWidget& grid = *program.Window().Grid();
    const GridColumnPositions& at = program.Window().GridFlags().Positions;
    ASSERT_EQ(static_cast<int>(Expected.size()), grid.Logic().MessagesShown());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        SCOPED_TRACE("message " + std::to_string(row));
        EXPECT_EQ(grid.TextAt(row, at.FromColumn).toStdString(), Expected[i].From);
        EXPECT_EQ(grid.TextAt(row, at.ToColumn).toStdString(), Expected[i].To);
        EXPECT_EQ(grid.TextAt(row, at.SubjectColumn).toStdString(), Expected[i].Subject);
        EXPECT_EQ(grid.TextAt(row, at.DateColumn).toStdString(), Expected[i].Date);
        EXPECT_EQ(grid.TextAt(row, at.TimeColumn).toStdString(), Expected[i].Time);
    }

    // The rule typed as the subject shows, through the dialog.
    WhenModalShown("frmMailKill", [](QWidget& dialog) {
        Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(1);
        QLineEdit* text = Named<SimpleCombo>(dialog, "comboKill")->Edit();
        text->setFocus();
        TypeText(text, QStringLiteral("Réunion de lundi"));
        Named<QAbstractButton>(dialog, "cmdApplyKill")->click();
        Named<QAbstractButton>(dialog, "cmdOK")->click();
    });
    program.Window().Action("mnuMailKill")->trigger();
    // The criterion fits Windows-1252: the file stays in it.
    EXPECT_EQ("!pills\r\n!R\xE9union de lundi\r\n", ReadBytes(home.File(KillFileName)));
    program.ApplyMailKillRules();
    const MailList& list = state.ListOf(1);
    std::vector<int> marked;
    for (int k = 1; k <= list.MessageCount; ++k)
        if (state.Store.Slot(list.FirstSlot + k - 1).DeletionState == Deletion::ToBeDeleted)
            marked.push_back(k);
    EXPECT_EQ((std::vector<int>{2, 4}), marked);

    run.Boxes.Expect(BoxAnswer::Yes);
    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    EXPECT_TRUE(home.Logged(KillLogFileName, "Message 4 has been killed: Subject: 'RÉUNION DE LUNDI' matches "
                                             "kill criterion of 'Réunion de lundi'"));
    EXPECT_TRUE(home.Logged(KillLogFileName, "  From:      Jürgen Müller <jm@example.de>"));
    // The subjects left on the server, as their first lines were received.
    EXPECT_EQ((std::vector<std::string>{"=?gb2312?B?u+HS6c2o1qo=?=", "=?shift_jis?B?k/qWe4zqgsyDZYNYg2c=?=",
                                        "Re: =?iso-8859-15?Q?R=E9union?= de mardi", "Größe prüfen",
                                        "=?utf-8?Q?Party_on_Friday?="}),
              SubjectsOnServer(run.Server.Port(), AliceLogin, AlicePassword));
}

// The picture goes to PELNOR_GRID_PICTURE when set (a PNG file), else into the
// test's own folder; fonts without CJK glyphs show boxes there.
TEST(InternationalMail, APictureOfTheGridUnderXvfb) {
    DovecotServer server(AliceLogin, AlicePassword, InternationalMailbox());
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port(), ShowEveryColumn);
    PrivateXvfb xvfb("1200x440x24");
    ASSERT_TRUE(xvfb.Running());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(xvfb.DisplayName));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/S")}, environment);
    ASSERT_TRUE(pelnor.Started());
    // The scan has ended once the sizes are read.
    ASSERT_TRUE(
        WaitUntil([&] { return home.Logged(SessionLogFileName, "User 'alice' has 7 messages (1193 bytes)"); },
                  SessionLimitMs))
        << pelnor.ErrorText() << testing::PrintToString(home.LogTexts(SessionLogFileName));

    TestDisplay display(xvfb.DisplayName);
    ASSERT_TRUE(display.Open());
    // The rows painted: the screen the same over ten looks in a row.
    std::string screen;
    int sameLooks = 0;
    ASSERT_TRUE(WaitUntil([&] {
        std::string now = ScreenAsPpm(display);
        sameLooks = now == screen ? sameLooks + 1 : 0;
        screen = std::move(now);
        return sameLooks == 10;
    }));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(QByteArray::fromStdString(screen), "PPM"));
    const char* wanted = std::getenv("PELNOR_GRID_PICTURE");
    const std::string path = wanted != nullptr ? std::string(wanted) : home.File("grid.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
    // Something was drawn: far more than one colour.
    std::vector<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 16; y += 7)
        for (int x = 0; x < picture.width() && colours.size() < 16; x += 7)
            if (std::find(colours.begin(), colours.end(), picture.pixel(x, y)) == colours.end())
                colours.push_back(picture.pixel(x, y));
    EXPECT_GE(colours.size(), 8u);
    EXPECT_TRUE(pelnor.Running()) << pelnor.ErrorText();
}

} // namespace
} // namespace pelnor::test
