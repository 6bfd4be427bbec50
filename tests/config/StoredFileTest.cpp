// The stored-file writer: failures named by their cause, the old file kept whole,
// and settings files kept behind a symbolic link.
#include "config/StoredFile.h"
#include "failure/ErrorTrap.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// The call that fails and how; every other call is the system's own.
enum class FailingCall { Write, WriteNothing, Sync, Close, Rename };
// Which call the doubles below make fail; each case sets it, together with failWith and
// writesDone, before calling ReplaceStoredFile, and every double reads it.
FailingCall failing = FailingCall::Write;
int failWith = 0;
int writesDone = 0;

// Under Write, the first call writes at most 4 bytes and returns that short count, and every later
// call fails with failWith, so the writer has to go on after a short write and still meet the
// error. Under WriteNothing each call returns 0 with errno left as it is, and the cases expect
// that to be named DiskFull.
ssize_t FailingWrite(int file, const void* bytes, std::size_t count) {
    if (failing == FailingCall::WriteNothing)
        return 0;
    if (failing != FailingCall::Write)
        return ::write(file, bytes, count);
    // A few bytes go out before the disk is full, as on a real one.
    if (writesDone++ == 0)
        return ::write(file, bytes, std::min<std::size_t>(count, 4));
    errno = failWith;
    return -1;
}

int FailingSync(int file) {
    if (failing != FailingCall::Sync)
        return ::fsync(file);
    errno = failWith;
    return -1;
}

int FailingClose(int file) {
    // The file is really closed before the failure is reported, so the descriptor is gone even
    // when -1 comes back.
    const int closed = ::close(file);
    if (failing != FailingCall::Close)
        return closed;
    errno = failWith;
    return -1;
}

int FailingRename(const char* from, const char* to) {
    if (failing != FailingCall::Rename)
        return std::rename(from, to);
    errno = failWith;
    return -1;
}

// The bundle handed to ReplaceStoredFile in place of the system calls: write, sync, close and
// rename, in that order.
const StoredFileCalls Failing{FailingWrite, FailingSync, FailingClose, FailingRename};

// Each case writes an old file, makes one call fail, and expects a RuntimeError whose number and
// text match the case. The old bytes must still be in place and the temporary file must be gone.
TEST(StoredFile, AFailedWriteIsNamedByItsCauseAndKeepsTheOldFile) {
    struct Case {
        const char* Name;
        FailingCall Call;
        int Errno;
        int Number;
    };
    const Case cases[] = {
        {"a full disk while writing", FailingCall::Write, ENOSPC, ErrorNumber::DiskFull},
        {"a quota used up while writing", FailingCall::Write, EDQUOT, ErrorNumber::DiskFull},
        {"a write that takes nothing", FailingCall::WriteNothing, 0, ErrorNumber::DiskFull},
        {"an input/output error", FailingCall::Write, EIO, ErrorNumber::PathFileAccessError},
        {"a full disk found when flushing", FailingCall::Sync, ENOSPC, ErrorNumber::DiskFull},
        {"a full disk found when closing", FailingCall::Close, EDQUOT, ErrorNumber::DiskFull},
        {"a file system made read-only", FailingCall::Rename, EROFS, ErrorNumber::PermissionDenied},
        {"a refused rename", FailingCall::Rename, EACCES, ErrorNumber::PermissionDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::string path = folder.File("pelnor.ini");
        WriteBytes(path, "Account=Old\r\n");
        failing = c.Call;
        failWith = c.Errno;
        // Without this reset, FailingWrite's one short write would only happen in the first case.
        writesDone = 0;
        try {
            ReplaceStoredFile(path, "Account=New\r\nServer=pop.example.org\r\n", Failing);
            ADD_FAILURE() << "no failure";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.Number);
            // The text is the number's description, then ": ", then the path exactly as it was
            // passed in.
            EXPECT_EQ(std::string(e.what()), ErrorDescriptionOf(c.Number) + ": " + path);
        }
        EXPECT_EQ(ReadBytes(path), "Account=Old\r\n");
        // The temporary file is named with a leading dot, the file's name, and ".new", in the same
        // folder.
        EXPECT_FALSE(fs::exists(folder.File(".pelnor.ini.new"))) << "the half-written file is gone";
    }
}

// The default calls are used here, so the errors come from the file system itself.
TEST(StoredFile, FailuresOfTheRealFileSystemAreNamedToo) {
    TempFolder folder;
    struct Case {
        const char* Name;
        std::string Path;
        int Number;
    };
    const Case cases[] = {
        {"a folder that is gone", folder.File("gone/pelnor.ini"), ErrorNumber::PathNotFound},
        {"a name that is too long", folder.File(std::string(300, 'x')), ErrorNumber::BadFileNameOrNumber},
        {"a folder in the file's place", folder.Path().string(), ErrorNumber::PermissionDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ReplaceStoredFile(c.Path, "Account=New\r\n");
            ADD_FAILURE() << "no failure";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.Number);
        }
    }
}

// Each case builds top/program and top/dotfiles, points a link in program at a target, and
// replaces the file through the link. The link must keep its text, and the target must get the new
// bytes with mode 0600 and stay a regular file.
TEST(StoredFile, ALinkStaysALinkAndItsTargetIsReplaced) {
    struct Case {
        const char* Name;
        std::string Link;   // the program folder's file, relative to it
        std::string Target; // where the link points, relative to the link's folder unless absolute
        bool TargetExists;
    };
    TempFolder dotfiles;
    const Case cases[] = {
        {"a relative link", "pelnor.ini", "../dotfiles/pelnor.ini", true},
        {"an absolute link", "mailkill.txt", dotfiles.File("mailkill.txt"), true},
        {"a link to a link", "pelnor.ini", "middle.ini", true},
        {"a link whose file is not there yet", "pelnor.ini", "../dotfiles/new.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder top;
        const fs::path program = top.Path() / "program";
        const fs::path kept = top.Path() / "dotfiles";
        fs::create_directories(program);
        fs::create_directories(kept);
        const fs::path link = program / c.Link;
        // This is where the bytes really live. A relative target is resolved from program, so
        // "../dotfiles/pelnor.ini" becomes top/program/../dotfiles/pelnor.ini.
        fs::path file = fs::path(c.Target).is_absolute() ? fs::path(c.Target) : program / c.Target;
        // The outer link reaches the file through a second link, so the file to check is
        // kept/pelnor.ini rather than program/middle.ini.
        if (c.Target == "middle.ini") { // program/pelnor.ini -> middle.ini -> ../dotfiles/pelnor.ini
            fs::create_symlink("../dotfiles/pelnor.ini", program / "middle.ini");
            file = kept / "pelnor.ini";
        }
        if (c.TargetExists) {
            WriteBytes(file.string(), "old\r\n");
            // Group and others get read access, so the check below shows that the new file is made
            // 0600 and does not copy the old mode.
            fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
        }
        // The link is made after its target, and in the "not there yet" case it is left dangling.
        fs::create_symlink(c.Target, link);

        ReplaceStoredFile(link.string(), "new\r\n");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), fs::path(c.Target));
        EXPECT_EQ(ReadBytes(file.string()), "new\r\n");
        // After masking with perms::all, owner read and write must be the only bits set.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        // The temporary file was made beside the target and renamed there.
        for (const fs::path& where : {program, file.parent_path()})
            for (const auto& entry : fs::directory_iterator(where))
                EXPECT_FALSE(entry.path().filename().string().ends_with(".new")) << entry.path();
        // The absolute target lies in the dotfiles folder, not under top, so top's removal at the
        // end of this pass would not take it.
        if (fs::path(c.Target).is_absolute())
            fs::remove(file);
    }
}

// Two links point at each other, so resolving the path never reaches a file. The failure must be
// PathFileAccessError, and both links must keep their text.
TEST(StoredFile, ALinkThatLoopsIsAFailureAndChangesNothing) {
    TempFolder folder;
    const std::string path = folder.File("pelnor.ini");
    fs::create_symlink("other.ini", path);
    fs::create_symlink("pelnor.ini", folder.File("other.ini"));
    try {
        ReplaceStoredFile(path, "new\r\n");
        ADD_FAILURE() << "no failure";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::PathFileAccessError);
    }
    EXPECT_EQ(fs::read_symlink(path), fs::path("other.ini"));
    EXPECT_EQ(fs::read_symlink(folder.File("other.ini")), fs::path("pelnor.ini"));
}

} // namespace
} // namespace pelnor::test
