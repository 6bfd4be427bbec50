// The token command: a program line run without a shell whose first output line
// is the access token; every way it can fail gives a reason and no token.
#include "platform/qt/QtTokenCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

// An executable script in the folder.
std::string Script(const TempFolder& folder, const std::string& name, const std::string& body) {
    // The path lies inside the temporary folder, and the name may hold a blank, as "my helper"
    // does in the quoting case below.
    const std::string path = folder.File(name);
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    // owner_all gives the owner read, write and execute. Without execute the command could not be
    // started, and each case would fail for the wrong reason.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(TokenCommand, TheFirstOutputLineIsTheToken) {
    TempFolder folder;
    // The helper prints its first two arguments on separate lines and then "second". Its token is
    // therefore whatever the splitting made of the first argument, for example "a b" when the line
    // quotes it.
    const std::string helper = Script(folder, "my helper", R"(printf '%s\n' "$1" "$2"; echo second)");
    const struct {
        const char* Name;
        std::string Line, Token;
    } cases[] = {
        {"first line only", Script(folder, "t1", "printf 'tok-1\\nsecond\\n'"), "tok-1"},
        {"blanks and CR around it", Script(folder, "t2", "printf '  tok-2 \\r\\n'"), "tok-2"},
        {"quotes group, blanks separate", "\"" + helper + "\" \"a b\" c", "a b"},
        {"no shell: nothing is expanded", "/bin/echo $HOME;|false", "$HOME;|false"},
        {"found along PATH", "echo path-token", "path-token"},
    };
    // Each case also expects an empty Problem, so a reply that carried both a token and a reason
    // would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TokenReply reply = RunTokenCommand(c.Line, 30);
        EXPECT_EQ(reply.Token, c.Token);
        EXPECT_EQ(reply.Problem, "");
    }
}

TEST(TokenCommand, AFailureGivesItsReasonAndNoToken) {
    TempFolder folder;
    // The failing script does print "tok" on its first line. Exit code 3 still means no token, and
    // the reason quotes what the script wrote to standard error.
    const std::string failing = Script(folder, "failing", "echo no grant for you >&2; echo tok; exit 3");
    // The silent script's first output line is empty, so "late-token" on its second line must not
    // be taken.
    const std::string silent = Script(folder, "silent", "echo; echo late-token");
    // exec replaces the shell with sleep, so the process ended after the one-second limit is the
    // sleep itself.
    const std::string slow = Script(folder, "slow", "exec sleep 60");
    // The file is never written, so starting it fails.
    const std::string missing = folder.File("missing");
    const struct {
        const char* Name;
        std::string Line;
        int Seconds;
        std::string Problem;
    } cases[] = {
        {"non-zero exit", failing, 30,
         "the token command '" + failing + "' failed (exit code 3): no grant for you"},
        {"an empty first line", silent, 30,
         "the token command '" + silent + "' gave no token (its first output line is empty)"},
        {"not found", missing + " -x", 30, "the token command '" + missing + "' could not be started: "},
        {"an empty line", "   ", 30, "the token command is empty"},
        {"past its time", slow, 1,
         "the token command '" + slow + "' gave no token within 1 seconds and was ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TokenReply reply = RunTokenCommand(c.Line, c.Seconds);
        EXPECT_EQ(reply.Token, "");
        // Only the start of Problem is compared. The not-found reason goes on after its colon with
        // text the test does not fix, so that expected text stops at the colon.
        EXPECT_EQ(reply.Problem.substr(0, c.Problem.size()), c.Problem);
    }
}

} // namespace
} // namespace pelnor::test
