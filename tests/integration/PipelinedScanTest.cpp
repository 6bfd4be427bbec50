// A pipelined scan against Dovecot, which lists PIPELINING in its CAPA reply:
// the same entries and grid rows as the lock-step scan of the same mailbox.
#include "integration/EngineHarness.h"
#include "support/DovecotServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelnor::test {
namespace {

// Fifty commands out at most, as the final check requires, makes 130 messages need three windows.
constexpr int Messages = 130; // more than two windows of commands

std::vector<std::string> GeneratedMailbox() {
    std::vector<std::string> texts;
    for (int k = 1; k <= Messages; ++k) {
        const std::string n = std::to_string(k);
        // Days cycle from 1 to 28, so every date is valid in March.
        std::string text = "Date: Mon, " + std::to_string(1 + k % 28) + " Mar 2025 09:07:44 +0000\r\n";
        text += "From: Sender " + n + " <sender" + n + "@example.com>\r\n";
        // Every third message folds its To over two lines, every fifth adds a Cc, and subjects
        // carry k % 7 exclamation marks, so the windows mix different header shapes.
        text += k % 3 == 0 ? "To: bob@example.net,\r\n    carol" + n + "@example.net\r\n"
                           : "To: bob@example.net\r\n";
        if (k % 5 == 0)
            text += "Cc: dave@example.net\r\n";
        text += "Subject: Message " + n + std::string(static_cast<std::size_t>(k % 7), '!') + "\r\n\r\n";
        // The body starts with a lone dot line, which must be byte-stuffed on the wire, and grows
        // 13 bytes per message so every size differs.
        text += ".\r\nbody of " + n + "\r\n" + std::string(static_cast<std::size_t>(k * 13), 'x') + "\r\n";
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> Logged(const EngineHarness& h) {
    return h.Log.SessionTexts();
}

TEST(DovecotPipelinedScan, StoresTheSameEntriesAsTheLockStepScan) {
    DovecotServer dovecot("alice", "secret", GeneratedMailbox());
    ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    // Two harnesses against one server; the only difference is SupportsPipelining on the second.
    EngineHarness lockStep, pipelined;
    for (EngineHarness* h : {&lockStep, &pipelined}) {
        h->Account().Login = "alice";
        h->Account().Password = "secret";
        // Date and time are shown so those grid columns are compared as well.
        h->Account().ShowDate = h->Account().ShowTime = true;
    }
    pipelined.Account().SupportsPipelining = true;
    for (EngineHarness* h : {&lockStep, &pipelined}) {
        // The runs go one after the other, each ending with one finished pass and no box.
        ASSERT_EQ(h->Connect(dovecot.Port()), ConnectResult::Connected);
        ASSERT_TRUE(h->WaitForEnd(60000)) << dovecot.LogText();
        ASSERT_EQ(h->Finished, 1);
        EXPECT_TRUE(h->Boxes.Shown.empty());
    }
    EXPECT_TRUE(pipelined.State.Session.Pipelining);

    ASSERT_EQ(pipelined.State.ListOf(EngineHarness::Tab).MessageCount, Messages);
    ASSERT_EQ(lockStep.State.ListOf(EngineHarness::Tab).MessageCount, Messages);
    for (int k = 1; k <= Messages; ++k) {
        SCOPED_TRACE(k);
        const MessageEntry& a = lockStep.Entry(k);
        const MessageEntry& b = pipelined.Entry(k);
        // std::tie compares all eight fields at once, so a difference in any of them fails this
        // message.
        EXPECT_EQ(std::tie(b.Date, b.Time, b.From, b.To, b.Cc, b.Subject, b.Size, b.Symbol),
                  std::tie(a.Date, a.Time, a.From, a.To, a.Cc, a.Subject, a.Size, a.Symbol));
        EXPECT_EQ(b.Subject,
                  "Message " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 7), '!'));
        const auto& rowA = lockStep.Grid.At(k);
        const auto& rowB = pipelined.Grid.At(k);
        EXPECT_EQ(std::tie(rowB.FirstText, rowB.Texts, rowB.Pictures),
                  std::tie(rowA.FirstText, rowA.Texts, rowA.Pictures));
    }

    // The same commands in the same order, CAPA apart ...
    std::vector<std::string> commands = pipelined.LoggedCommands();
    // CAPA is the third command, after USER and PASS, and only the pipelined run sends it; with it
    // removed, the two command lists must be equal.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[2], "CAPA");
    commands.erase(commands.begin() + 2);
    EXPECT_EQ(commands, lockStep.LoggedCommands());
    // ... but sent ahead: the first fifty TOP commands before the first TOP reply ended.
    const auto texts = Logged(pipelined);
    const auto top1 = std::find(texts.begin(), texts.end(), "C: TOP 1 0");
    const auto top50 = std::find(texts.begin(), texts.end(), "C: TOP 50 0");
    const auto top51 = std::find(texts.begin(), texts.end(), "C: TOP 51 0");
    // The first "S: ." after TOP 1 ends the first TOP reply.
    const auto firstEnd = std::find(top1, texts.end(), "S: .");
    // TOP 50 logged before that end and TOP 51 after it means fifty commands were out at once but
    // never fifty-one.
    EXPECT_LT(top50, firstEnd);
    EXPECT_GT(top51, firstEnd); // never more than fifty out
}

} // namespace
} // namespace pelnor::test
