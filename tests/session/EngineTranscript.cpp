/*
 * Builds the transcript pieces and the EngineTest fixture. The constructor puts the program state
 * where the Connect command and its event would leave it. Run then replays a script, feeding
 * server lines to the engine and matching each expected client line against the commands sent, in
 * order.
 */
#include "session/EngineTranscript.h"

#include "support/FixedTimeZone.h"

#include <fstream>
#include <iterator>

namespace pelnor::test {

Script Join(std::initializer_list<Script> parts) {
    Script all;
    for (const Script& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Script Login() {
    return {"S: +OK POP3 server ready", "C: USER joe",      "S: +OK joe",
            "C: PASS secret",           "S: +OK logged in", "C: STAT"};
}

// Wraps the header lines in a +OK line and the terminating dot.
Script TopReply(const std::vector<std::string>& headerLines) {
    Script reply{"S: +OK"};
    for (const auto& line : headerLines)
        reply.push_back("S: " + line);
    reply.push_back("S: .");
    return reply;
}

Script EnvReply(const std::string& from, const std::string& to) {
    // Fixed address and relay lines come before the from and to lines.
    return {"S: +OK", "S: 1.2.3.4", "S: relay.example", "S: " + from, "S: " + to, "S: ."};
}

Script ListReply(const std::vector<int>& sizes) {
    Script reply{"S: +OK"};
    // Messages are numbered from 1 in the order of the sizes given.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        reply.push_back("S: " + std::to_string(i + 1) + " " + std::to_string(sizes[i]));
    reply.push_back("S: .");
    return reply;
}

EngineTest::EngineTest() {
    UseTimeZone("UTC"); // the dates the scans store are local times
    state.ProgramFolder = folder.string();
    state.Lists.resize(3);
    state.Accounts[1].Name = "Home";
    state.Accounts[2].Name = "Work";
    // The state the Connect command and the Connect event leave behind.
    Pop3Session& s = state.Session;
    s.ServerName = "pop.example";
    s.UserName = "joe";
    s.Password = "secret";
    dialogue.AwaitGreeting();
    dialogue.Opened();
    s.InitialScan = true;
    s.ConnectionAccount = 1;
    state.DisplayedAccount = 1;
    // The account's list starts one past the slots already in the store.
    state.ListOf(1).FirstSlot = state.Store.TotalSlots() + 1;
}

void EngineTest::Run(const Script& transcript) {
    for (const std::string& step : transcript) {
        // Both prefixes, "S: " and "C: ", are three characters long.
        const std::string text = step.substr(3);
        if (step.rfind("S: ", 0) == 0) {
            // Every line comes in after the commands sent so far.
            engine.dsSocket_Receive(text + "\r\n", socket.WritesMade());
            continue;
        }
        ASSERT_EQ(step.rfind("C: ", 0), 0u) << step;
        const auto commands = socket.Commands();
        // checkedCommands is the index of the next command not yet matched against the script.
        ASSERT_LT(checkedCommands, commands.size()) << "expected " << step << ", nothing was sent";
        EXPECT_EQ(commands[checkedCommands], text);
        ++checkedCommands;
    }
    // Commands left over after the script fail the test; moving checkedCommands past them lets the
    // next Run start after them.
    const auto commands = socket.Commands();
    for (std::size_t i = checkedCommands; i < commands.size(); ++i)
        ADD_FAILURE() << "unexpected command: " << commands[i];
    checkedCommands = commands.size();
}

std::string EngineTest::TempFileText() const {
    std::ifstream in(folder / "pelx.tmp", std::ios::binary);
    // Read in binary so CRLF line ends stay as written.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace pelnor::test
