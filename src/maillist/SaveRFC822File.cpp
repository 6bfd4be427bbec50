// The writer of saved mailbox files and the choice of their names. A saved file
// is only ever appended to: created readable by its owner alone, an existing
// file keeps its mode, and an entry that cannot be written whole is taken off
// again, so what the file held before stays as it was.
#include "config/ProgramFolder.h"
#include "maillist/MailboxEntry.h"
#include "maillist/MessageSaving.h"
#include "platform/WriteAll.h"

#include "session/LineFields.h"
#include "session/TempMessageFile.h"
#include "text/Text8Bit.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnor {
namespace {

// Written right after the separator line when the Date header yields no conformant separator date.
const std::string WarningLine = "X-Pelnor-Warning: 'Date:' header in message is not RFC-822 conformant";

// Joins with exactly one slash whether or not the directory already ends in one. An empty
// directory gives "/name".
std::string JoinPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

// Appends through a buffer; the first failure is kept and stops all writing.
class AppendingFile {
public:
    explicit AppendingFile(const std::string& path) {
        // O_APPEND makes every write land at the end. The owner-only mode applies only when
        // O_CREAT creates the file. O_CLOEXEC keeps the descriptor out of child processes.
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat status {};
        // The size before any writing is the point Finish cuts back to on failure. If fstat fails,
        // -1 disables the cut.
        startSize_ = ::fstat(fd_, &status) == 0 ? status.st_size : -1;
    }
    ~AppendingFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Error() const { return error_; }
    void Write(const std::string& text) {
        buffer_ += text;
        // The buffer is written out at 64 KiB, so a long message never sits in memory whole. A
        // smaller entry is written in one go by Finish.
        if (buffer_.size() >= 65536)
            Flush();
    }
    // Writes what is left and closes; on a failure the entry is taken off again.
    bool Finish() {
        if (error_ == 0)
            Flush();
        // EINVAL and EROFS mean this file cannot be synced, not that the data failed to land, so
        // they are not counted as failures.
        if (error_ == 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
            error_ = errno;
        // Cutting back to the starting size removes the partial entry. A failure of the cut itself
        // is ignored, and the first error stays the one reported.
        if (error_ != 0 && startSize_ >= 0)
            static_cast<void>(::ftruncate(fd_, startSize_));
        const int closed = ::close(fd_);
        fd_ = -1;
        // close can report a write error that surfaced late, but it counts only when nothing
        // failed before.
        if (error_ == 0 && closed != 0)
            error_ = errno;
        return error_ == 0;
    }

    // Takes the entry off again when the message itself cannot be read whole.
    void Abandon() {
        // Any non-zero error makes Finish cut the entry off.
        error_ = EIO;
        Finish();
    }

private:
    void Flush() {
        // After the first error, later flushes drop the buffer without writing.
        if (error_ == 0)
            error_ = WriteAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }

    int fd_ = -1;
    int error_ = 0;
    off_t startSize_ = -1;
    std::string buffer_;
};

bool ReadLine(std::istream& in, std::string& line) {
    // Lines are split at LF and a trailing CR is dropped, so CRLF and LF temp files give the same
    // lines. The writer adds CRLF back.
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

void MessageSaving::AskForFilename(int& ask) {
    Trapped(services_.Fatal, "DsSock", "AskForFilename", [&] {
        GlobalOptions& options = state_.Options;
        if (!options.SaveDirectory.empty()) {
            // A folder that is gone or holds no file is forgotten.
            bool holdsFile = false;
            std::error_code error;
            // The error_code form ends the scan when the folder is missing or unreadable instead
            // of throwing. The scan stops at the first entry that is not a directory.
            for (std::filesystem::directory_iterator entry(options.SaveDirectory, error), end;
                 !error && entry != end; entry.increment(error))
                if (!entry->is_directory(error)) {
                    holdsFile = true;
                    break;
                }
            // A missing, unreadable or file-less folder loses both folder and name and forces the
            // dialog. A stored name is checked by plain concatenation, since SaveDirectory is kept
            // ending in '/' as set below.
            if (!holdsFile) {
                ask = 1;
                options.SaveDirectory.clear();
                options.SaveFileName.clear();
            } else if (!options.SaveFileName.empty() &&
                       !std::filesystem::exists(options.SaveDirectory + options.SaveFileName, error)) {
                options.SaveFileName.clear();
                ask = 1;
            }
        }
        if (options.SaveDirectory.empty() || options.SaveFileName.empty())
            ask = 1;
        // ask works both ways: the caller's 1 forces the dialog. Otherwise the dialog is skipped
        // while the stored folder and name are still usable.
        if (ask != 1)
            return;
        std::string chosen;
        const std::string start = options.SaveDirectory.empty() ? UsersHomeFolder() : options.SaveDirectory;
        // On cancel or an empty answer, saveCancelled_ is set and the options keep whatever the
        // checks above left.
        if (!windows_.Dialog.AskSaveAs(start, options.SaveFileName, chosen) || chosen.empty()) {
            saveCancelled_ = true;
            return;
        }
        const auto slash = chosen.rfind('/');
        // A bare name goes in the program folder. Otherwise the path splits after the last slash,
        // so the directory keeps its slash: "/home/a/mail.txt" gives "/home/a/" and "mail.txt".
        if (slash == std::string::npos) {
            options.SaveFileName = chosen;
            options.SaveDirectory = state_.ProgramFolder + "/";
        } else {
            options.SaveFileName = chosen.substr(slash + 1);
            options.SaveDirectory = chosen.substr(0, slash + 1);
        }
    });
}

void MessageSaving::SaveRFC822File(SaveMode mode) {
    Trapped(services_.Fatal, "DsSock", "SaveRFC822File", [&] { WriteEntry(mode); });
}

std::string MessageSaving::AutomaticFileName(const std::string& recipient) {
    const Pop3Session& s = state_.Session;
    std::string address = recipient;
    // Once envelopes were retrieved, the target message's envelope recipient replaces the To
    // address. A missing entry gives an empty address.
    if (state_.ConnectionList().EnvelopesRetrieved) {
        const MessageEntry* entry = ConnectionEntry(s.TargetMessage);
        address = entry != nullptr ? entry->EnvelopeTo : "";
    }
    return ApplyAliases(AutomaticStem(address), state_.Options.Aliases, services_.Log);
}

std::string MessageSaving::TargetPath(SaveMode mode, const std::string& recipient) {
    const Pop3Session& s = state_.Session;
    // Only a save run for a connection account uses that account's folder. If the automatic name
    // comes out empty, or the account's folder or file name is empty, the global save path is
    // used.
    if (mode == SaveMode::SaveRun && s.ConnectionAccount > 0) {
        const AccountSettings& account = state_.ConnectionSettings();
        if (account.AutoFileNames == 1) {
            const std::string name = AutomaticFileName(recipient);
            if (!name.empty())
                return JoinPath(account.SavingDirectory, name + ".txt");
        } else if (!account.SavingDirectory.empty() && !account.SavingFileName.empty()) {
            return JoinPath(account.SavingDirectory, account.SavingFileName);
        }
    }
    return state_.Options.SaveDirectory + state_.Options.SaveFileName;
}

void MessageSaving::WriteEntry(SaveMode mode) {
    // Reset first, so an early return or a throw leaves it false.
    lastSaveWritten_ = false;
    const std::string tempPath = state_.PathInProgramFolder(TempMessageFileName);
    std::ifstream in(tempPath, std::ios::binary);
    if (!in.is_open())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           ErrorDescriptionOf(ErrorNumber::FileNotFound) + ": " + tempPath);
    // The header block: every line up to the first empty one.
    std::string block;
    std::string line;
    bool blankLine = false;
    // blankLine stays false when the message has no empty line, i.e. headers only.
    while (ReadLine(in, line)) {
        if (line.empty()) {
            blankLine = true;
            break;
        }
        block += line + "\r\n";
    }
    const std::string sender = AddressOf(SavedHeaderValue(block, "From:"));
    const std::string recipient = AddressOf(SavedHeaderValue(block, "To:"));
    const SeparatorDate date = SeparatorDateOf(SavedHeaderValue(block, "Date:"), services_.Clock.Now());
    // The server's own separator line gives way to ours.
    if (UpperAscii(LeftText(block, 5)) == "FROM ")
        block.erase(0, block.find("\r\n") + 2);

    const std::string path = TargetPath(mode, recipient);
    AppendingFile out(path);
    if (out.Opened()) {
        out.Write("From " + sender + " " + date.Text + "\r\n");
        if (!date.Conformant)
            out.Write(WarningLine + "\r\n");
        out.Write(block + "\r\n");
        // The rest begins with the empty line that ended the headers.
        if (blankLine)
            out.Write("\r\n");
        // A body line starting "From " gets a '>' so it cannot be read as a separator: "From here"
        // is written ">From here".
        while (ReadLine(in, line))
            out.Write((line.compare(0, 5, "From ") == 0 ? ">" : "") + line + "\r\n");
        // bad() means a read failure, not end of file. The partial entry is cut off before
        // throwing.
        if (in.bad()) {
            out.Abandon();
            throw RuntimeError(ErrorNumber::PermissionDenied, "Cannot read " + tempPath);
        }
    }
    // When the open failed, Finish is never called, and Error() holds the errno from open.
    if (!out.Opened() || !out.Finish()) {
        const int number = FileErrorNumber(out.Error(), true);
        services_.Boxes.Show("Unable to save this message to:" + path + "\r\nError " +
                                 std::to_string(number) + ": " + ErrorDescriptionOf(number),
                             BoxIcon::Critical);
        return;
    }
    // Only a complete entry marks the message as saved.
    MarkSaved(path);
}

// The saved message's row and symbol, and the display window's caption.
void MessageSaving::MarkSaved(const std::string& path) {
    const Pop3Session& s = state_.Session;
    // The grid is scrolled only when the connection's account is the one on show.
    if (s.Connected && state_.ConnectionOnShow()) {
        try {
            services_.Grid.ScrollRowIntoView(s.TargetMessage);
        } catch (...) {
            // Scrolling is a courtesy.
        }
    }
    if (s.Connected) {
        if (MessageEntry* entry = ConnectionEntry(s.TargetMessage)) {
            // The saved picture is HeadersSaved offset by the display mode's value.
            entry->Symbol = Picture::HeadersSaved + static_cast<int>(s.Display);
            if (state_.ConnectionOnShow())
                services_.Grid.SetCellPicture(s.TargetMessage, GridColumn::Symbol, entry->Symbol);
        }
    }
    // Built on the recorded caption rather than the current one.
    windows_.Caption.SetDisplayCaption(windows_.Caption.RecordedCaption() + " (Saved in " + path + ")");
    lastSavedFile_ = path;
    // Set last, only after the whole save succeeded.
    lastSaveWritten_ = true;
}

} // namespace pelnor
