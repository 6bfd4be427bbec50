/*
 * Tests for the file logger, which writes a session log (LOG.TXT), filtered by the live logging
 * level, and a kill log (LOGKILL.TXT), which ignores the level. Each test gets a fresh temporary
 * folder, settings doubles it changes between calls, and a manual clock whose stamp begins every
 * entry. A logger opens its file on the first entry it writes. In mode 0 that first write moves
 * earlier logs aside to numbered names; in mode 1 it appends. Close and Reopen pair up around a
 * viewing of the log and never rotate. Other tests cover control bytes, symlinks, unwritable
 * folders and owner-only file modes.
 */
#include "logs/FileLogger.h"
#include "support/Doubles.h"
#include "support/SettingsDoubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelnor {
namespace {

namespace fs = std::filesystem;

// Every entry of these tests carries the double clock's local time.
const std::string Stamp = "13/12/2026 09:05:07\t";

class FileLoggerTest : public ::testing::Test {
protected:
    std::string FileIn(const std::string& name) const { return (folder_ / name).string(); }
    // Read in binary so the CR LF line ends are compared byte for byte.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Opening an ofstream truncates the file first, so the file holds exactly the given text.
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Masked to the permission bits, so file-type bits cannot spoil the comparison.
    static fs::perms ModeOf(const std::string& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

    test::TempFolder temp_;
    // Bound to temp_, which is declared first and so is already built when this reference is set.
    const fs::path& folder_ = temp_.Path();
    test::FixedLogSettings settings_;
    test::ManualClock clock_;
};

// An entry is written when its level is at or below the setting: with 3, the level 1 and level 3
// entries pass and the level 4 entry does not.
TEST_F(FileLoggerTest, SessionLogWritesOnlyEntriesAtOrBelowTheLevel) {
    struct Case {
        int LoggingLevel;
        std::string Expected;
    };
    const Case cases[] = {
        {1, Stamp + "Connecting to Account 'home'\r\n"},
        {3, Stamp + "Connecting to Account 'home'\r\n" + Stamp + "C: USER joe\r\n"},
        {4, Stamp + "Connecting to Account 'home'\r\n" + Stamp + "C: USER joe\r\n" + Stamp +
                "S: Received: x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LoggingLevel);
        settings_.Level = c.LoggingLevel;
        {
            // A new logger for each case, destroyed at the block's end. Each expected text holds
            // only that case's entries, so each run's first entry starts the file afresh.
            FileLogger log(settings_, clock_, folder_.string());
            log.SessionLog(1, "Connecting to Account 'home'");
            log.SessionLog(3, "C: USER joe");
            log.SessionLog(4, "S: Received: x");
        }
        EXPECT_EQ(Contents(FileIn("LOG.TXT")), c.Expected);
    }
}

// The level is read at each call: the level 1 entry is dropped under 0 and written once the
// setting becomes 1.
TEST_F(FileLoggerTest, LevelIsReadLiveFromTheSettings) {
    settings_.Level = 0;
    FileLogger log(settings_, clock_, folder_.string());
    log.SessionLog(1, "before");
    settings_.Level = 1;
    log.SessionLog(1, "after");
    EXPECT_EQ(Contents(FileIn("LOG.TXT")), Stamp + "after\r\n");
}

// When no entry passes, the file is never opened. A missing LOG.TXT stays missing, an existing one
// keeps its contents, and the handle number stays 0.
TEST_F(FileLoggerTest, LevelZeroWithoutFatalErrorLeavesSessionLogUntouched) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        fs::remove(FileIn("LOG.TXT"));
        if (existing)
            Put(FileIn("LOG.TXT"), "earlier run\r\n");
        settings_.Level = 0;
        settings_.Mode = 0;
        FileLogger log(settings_, clock_, folder_.string());
        for (int level = 1; level <= 4; ++level)
            log.SessionLog(level, "entry");
        EXPECT_EQ(fs::exists(FileIn("LOG.TXT")), existing);
        if (existing) {
            EXPECT_EQ(Contents(FileIn("LOG.TXT")), "earlier run\r\n");
        }
        EXPECT_EQ(log.HandleNumber(LogKind::Session), 0);
    }
}

// Both logs are run the same way: mode 0 starts the file afresh at the first entry, and mode 1
// keeps 'earlier run' ahead of the new entries.
TEST_F(FileLoggerTest, LogFileModeDecidesWhatTheFirstEntryKeeps) {
    struct Case {
        int Mode;
        std::string Expected;
    };
    const Case cases[] = {
        {0, Stamp + "first\r\n" + Stamp + "second\r\n"},
        {1, "earlier run\r\n" + Stamp + "first\r\n" + Stamp + "second\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        for (const std::string name : {"LOG.TXT", "LOGKILL.TXT"})
            Put(FileIn(name), "earlier run\r\n");
        settings_.Level = 1;
        settings_.Mode = c.Mode;
        FileLogger log(settings_, clock_, folder_.string());
        log.SessionLog(1, "first");
        log.KillLog("first");
        log.SessionLog(1, "second");
        log.KillLog("second");
        // Complete on disk while the logs are still open.
        EXPECT_EQ(Contents(FileIn("LOG.TXT")), c.Expected);
        EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), c.Expected);
    }
}

// One run of the program with "Create new log files each time": the kill log's
// entries of that run, with a View of the kill log in the middle.
void KillLogRun(const LogSettings& settings, Clock& clock, const std::string& folder, int run) {
    // A new logger stands for a new program run. The Close and Reopen pair, as done for a View,
    // comes between the run's two entries and must not move the file aside again.
    FileLogger log(settings, clock, folder);
    log.KillLog("POP3 Pelnor started ~64 bit version run " + std::to_string(run));
    log.Close(LogKind::Kill);
    log.Reopen(LogKind::Kill);
    log.KillLog("From: spam" + std::to_string(run) + "@example.com killed");
}

// The two kill-log entries KillLogRun writes for one run, each stamped and ended with CR LF.
std::string KillLogOfRun(int run) {
    return Stamp + "POP3 Pelnor started ~64 bit version run " + std::to_string(run) + "\r\n" + Stamp +
           "From: spam" + std::to_string(run) + "@example.com killed\r\n";
}

// After three runs the newest run is in LOGKILL.TXT and each earlier run has moved one number up:
// run 2 in .1, run 1 in .2, and no .3.
TEST_F(FileLoggerTest, NewLogEachRunKeepsTheEarlierRunsLogs) {
    settings_.Mode = 0;
    for (int run = 1; run <= 3; ++run)
        KillLogRun(settings_, clock_, folder_.string(), run);
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), KillLogOfRun(3));
    EXPECT_EQ(Contents(FileIn("LOGKILL.1.TXT")), KillLogOfRun(2));
    EXPECT_EQ(Contents(FileIn("LOGKILL.2.TXT")), KillLogOfRun(1));
    EXPECT_FALSE(fs::exists(FileIn("LOGKILL.3.TXT")));
    for (const std::string name : {"LOGKILL.TXT", "LOGKILL.1.TXT", "LOGKILL.2.TXT"})
        EXPECT_EQ(ModeOf(FileIn(name)), fs::perms::owner_read | fs::perms::owner_write) << name;
    // Kill-log entries alone never create the session log.
    EXPECT_FALSE(fs::exists(FileIn("LOG.TXT"))) << "no session entry passed the level";

    // The session log the same way, by its first entry that passes the level.
    settings_.Level = 1;
    // The level 2 entry is filtered out, so it neither writes nor starts a new file; the rotation
    // happens at the level 1 entry.
    for (const std::string text : {"first run", "second run"}) {
        FileLogger log(settings_, clock_, folder_.string());
        log.SessionLog(2, "not logged, no new file");
        log.SessionLog(1, text);
    }
    EXPECT_EQ(Contents(FileIn("LOG.TXT")), Stamp + "second run\r\n");
    EXPECT_EQ(Contents(FileIn("LOG.1.TXT")), Stamp + "first run\r\n");
    EXPECT_FALSE(fs::exists(FileIn("LOG.2.TXT")));
}

// After 11 runs, LOGKILL.TXT holds run 11, and .1 to .9 hold runs 10 down to 2; run 1 has fallen
// off the end, so no .10 exists.
TEST_F(FileLoggerTest, NineEarlierLogsAreKeptAndTheOldestGoes) {
    settings_.Mode = 0;
    for (int run = 1; run <= 11; ++run)
        KillLogRun(settings_, clock_, folder_.string(), run);
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), KillLogOfRun(11));
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Contents(FileIn(EarlierLogFileName("LOGKILL.TXT", n))), KillLogOfRun(11 - n)) << n;
    EXPECT_FALSE(fs::exists(FileIn("LOGKILL.10.TXT")));

    // Appending runs leave the earlier logs as they are.
    settings_.Mode = 1;
    KillLogRun(settings_, clock_, folder_.string(), 12);
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), KillLogOfRun(11) + KillLogOfRun(12));
    EXPECT_EQ(Contents(FileIn("LOGKILL.1.TXT")), KillLogOfRun(10));
}

// A directory holding a file stands in the oldest place and cannot be removed. The rotation is
// then given up as a whole: no earlier log moves, and run 2 is appended to run 1.
TEST_F(FileLoggerTest, ALogThatCannotBeMovedAsideIsAppendedToNotEmptied) {
    settings_.Mode = 0;
    KillLogRun(settings_, clock_, folder_.string(), 1);
    for (int n = 1; n < KeptEarlierLogs; ++n)
        Put(FileIn(EarlierLogFileName("LOGKILL.TXT", n)), "older " + std::to_string(n) + "\r\n");
    // The oldest place holds something that is no log and cannot be taken away:
    // nothing can move up, so the run goes on in the current file.
    fs::create_directory(FileIn("LOGKILL.9.TXT"));
    Put(FileIn("LOGKILL.9.TXT/inside"), "kept\r\n");
    KillLogRun(settings_, clock_, folder_.string(), 2);
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), KillLogOfRun(1) + KillLogOfRun(2));
    for (int n = 1; n < KeptEarlierLogs; ++n)
        EXPECT_EQ(Contents(FileIn(EarlierLogFileName("LOGKILL.TXT", n))),
                  "older " + std::to_string(n) + "\r\n");
    EXPECT_EQ(Contents(FileIn("LOGKILL.9.TXT/inside")), "kept\r\n");
}

// Line breaks inside an entry are kept as they are, the following lines get no stamp, and a single
// CR LF ends the entry.
TEST_F(FileLoggerTest, EntryWithLineBreaksContinuesAtColumnOne) {
    settings_.Level = 2;
    FileLogger log(settings_, clock_, folder_.string());
    log.SessionLog(2, "Message details\r\n1 joe@example.org Hello\r\n2 ann@example.org Re: Hello");
    EXPECT_EQ(Contents(FileIn("LOG.TXT")),
              Stamp + "Message details\r\n1 joe@example.org Hello\r\n2 ann@example.org Re: Hello\r\n");
}

// LoggedText turns control bytes into '?', but keeps tabs and CR LF pairs. A CR not directly
// followed by LF and a lone LF both become '?': 'x\r\r\ny' gives 'x?\r\ny'. Bytes from 0x7F up
// pass through unchanged.
TEST(LoggedText, ControlBytesBecomeQuestionMarksButTabsAndLineEndsStay) {
    using namespace std::string_literals;
    struct Case {
        const char* Name;
        std::string Text;
        std::string Logged;
    };
    const Case cases[] = {
        {"a bare CR that would start a forged entry", "S: From: a\r13/12/2026 09:05:07\tforged",
         "S: From: a?13/12/2026 09:05:07\tforged"},
        {"an escape sequence", "S: Subject: \x1b[2J\x1b]0;title\x07", "S: Subject: ?[2J?]0;title?"},
        {"a NUL byte", "S: To: a\0b"s, "S: To: a?b"},
        {"a bare LF", "one\ntwo", "one?two"},
        {"the entry's own CR LF line ends", "Message details:\r\n1\t100\tHello\r\n",
         "Message details:\r\n1\t100\tHello\r\n"},
        {"a CR before a CR LF", "x\r\r\ny", "x?\r\ny"},
        {"a CR at the end", "x\r", "x?"},
        {"eight-bit and DEL bytes", "caf\xE9 \x7F \x9B", "caf\xE9 \x7F \x9B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LoggedText(c.Text), c.Logged);
    }
}

// Both writers apply the same cleaning: 'a\rb\x1b' is written as 'a?b?'.
TEST_F(FileLoggerTest, BothLogsWriteControlBytesAsQuestionMarks) {
    settings_.Level = 4;
    FileLogger log(settings_, clock_, folder_.string());
    log.SessionLog(4, "S: From: a\rb\x1b");
    log.KillLog("From: a\rb\x1b");
    EXPECT_EQ(Contents(FileIn("LOG.TXT")), Stamp + "S: From: a?b?\r\n");
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")), Stamp + "From: a?b?\r\n");
}

// At level 0 and level 4 alike, the kill entry is written the same way.
TEST_F(FileLoggerTest, KillLogIgnoresTheLoggingLevel) {
    for (const int level : {0, 4}) {
        SCOPED_TRACE(level);
        settings_.Level = level;
        {
            FileLogger log(settings_, clock_, folder_.string());
            log.KillLog("Connected to Account home, server pop.example.org");
        }
        EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")),
                  Stamp + "Connected to Account home, server pop.example.org\r\n");
    }
}

TEST_F(FileLoggerTest, UnwritableFolderLosesEntriesSilently) {
    Put(FileIn("plainfile"), "x");
    // The test may run as root, which writes into read-only folders; these fail for everyone.
    const std::string folders[] = {FileIn("missing"), FileIn("plainfile")};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        settings_.Level = 4;
        // A missing folder and a path that is a plain file both fail to open for any user. Each
        // entry is then dropped without an exception, and no log appears.
        FileLogger log(settings_, clock_, folder);
        EXPECT_NO_THROW(log.SessionLog(1, "entry"));
        EXPECT_NO_THROW(log.KillLog("entry"));
        EXPECT_FALSE(fs::exists(folder + "/LOG.TXT"));
        EXPECT_FALSE(fs::exists(folder + "/LOGKILL.TXT"));
    }
}

// A failed open still records a handle, so later entries are dropped without trying again, even
// once the folder exists. Only Reopen tries the open again.
TEST_F(FileLoggerTest, FailedOpenIsNotRetriedUntilReopen) {
    const std::string folder = FileIn("later");
    settings_.Level = 1;
    FileLogger log(settings_, clock_, folder);
    log.SessionLog(1, "lost");
    EXPECT_NE(log.HandleNumber(LogKind::Session), 0) << "the handle stays recorded after a failed open";

    fs::create_directory(folder);
    log.SessionLog(1, "also lost");
    EXPECT_FALSE(fs::exists(folder + "/LOG.TXT"));

    log.Reopen(LogKind::Session);
    log.SessionLog(1, "kept");
    EXPECT_EQ(Contents(folder + "/LOG.TXT"), Stamp + "kept\r\n");
}

TEST_F(FileLoggerTest, CloseAndReopenKeepEarlierEntriesWhateverTheMode) {
    settings_.Level = 1;
    settings_.Mode = 0;
    FileLogger log(settings_, clock_, folder_.string());
    log.SessionLog(1, "before view");
    log.KillLog("Disconnected from pop.example.org");
    // The session log was opened first and got handle 1; the kill log was opened next and got 2.
    EXPECT_EQ(log.HandleNumber(LogKind::Session), 1);
    EXPECT_EQ(log.HandleNumber(LogKind::Kill), 2);

    log.Close(LogKind::Session);
    EXPECT_EQ(log.HandleNumber(LogKind::Session), 0);
    EXPECT_EQ(Contents(log.PathOf(LogKind::Session)), Stamp + "before view\r\n");

    // Reopen appends even in mode 0: 'before view' stays, and the file's handle number returns to
    // 1.
    log.Reopen(LogKind::Session);
    EXPECT_EQ(log.HandleNumber(LogKind::Session), 1);
    log.SessionLog(1, "after view");
    EXPECT_EQ(Contents(FileIn("LOG.TXT")), Stamp + "before view\r\n" + Stamp + "after view\r\n");

    log.Close(LogKind::Kill);
    log.Reopen(LogKind::Kill);
    log.KillLog("Program closed");
    EXPECT_EQ(Contents(FileIn("LOGKILL.TXT")),
              Stamp + "Disconnected from pop.example.org\r\n" + Stamp + "Program closed\r\n");
}

// With LOG.TXT and LOGKILL.TXT as symlinks, neither opening nor Reopen follows them, in either
// mode. The link is not moved aside, an existing target keeps its contents and mode, and a
// dangling target is not created.
TEST_F(FileLoggerTest, ALinkedLogIsUnwritableAndItsTargetIsNeverTouched) {
    test::TempFolder outside;
    const std::string precious = "someone else's file\r\n";
    for (const int mode : {0, 1}) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (targetExists ? ", target exists" : ", dangling"));
            const std::string target =
                outside.File("target" + std::to_string(mode) + (targetExists ? "e" : "d"));
            if (targetExists) {
                Put(target, precious);
                fs::permissions(target,
                                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            }
            for (const std::string name : {"LOG.TXT", "LOGKILL.TXT"}) {
                fs::remove(FileIn(name));
                fs::create_symlink(target, FileIn(name));
            }
            settings_.Level = 4;
            settings_.Mode = mode;
            FileLogger log(settings_, clock_, folder_.string());
            EXPECT_NO_THROW(log.SessionLog(1, "entry"));
            EXPECT_NO_THROW(log.KillLog("entry"));
            EXPECT_NE(log.HandleNumber(LogKind::Session), 0) << "a failed open, not retried";
            log.Reopen(LogKind::Kill); // the View command's reopening does not follow it either
            log.KillLog("after view");

            EXPECT_TRUE(fs::is_symlink(FileIn("LOG.TXT")));
            EXPECT_TRUE(fs::is_symlink(FileIn("LOGKILL.TXT")));
            // symlink_status is used so that a dangling link moved to .1 would still be found.
            EXPECT_FALSE(fs::exists(fs::symlink_status(FileIn("LOGKILL.1.TXT"))))
                << "a link is not moved aside";
            if (targetExists) {
                EXPECT_EQ(Contents(target), precious);
                EXPECT_EQ(ModeOf(target),
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            } else {
                EXPECT_FALSE(fs::exists(target));
            }
        }
    }
}

// The kill log already exists with a wider mode and is appended to in mode 1, yet ends at owner
// read and write, as does the new LOG.TXT. A group bit added while the log is closed is removed
// again by Reopen.
TEST_F(FileLoggerTest, LogsAreReadableByTheOwnerOnly) {
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    Put(FileIn("LOGKILL.TXT"), "earlier run\r\n");
    fs::permissions(FileIn("LOGKILL.TXT"),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    settings_.Level = 1;
    settings_.Mode = 1;
    FileLogger log(settings_, clock_, folder_.string());
    log.SessionLog(1, "new file");
    log.KillLog("appended");
    EXPECT_EQ(ModeOf(FileIn("LOG.TXT")), ownerOnly);
    EXPECT_EQ(ModeOf(FileIn("LOGKILL.TXT")), ownerOnly);

    log.Close(LogKind::Session);
    fs::permissions(FileIn("LOG.TXT"), fs::perms::group_read, fs::perm_options::add);
    log.Reopen(LogKind::Session);
    EXPECT_EQ(ModeOf(FileIn("LOG.TXT")), ownerOnly);
}

} // namespace
} // namespace pelnor
