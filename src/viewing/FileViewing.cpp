/*
 * Copies text files with their line ends made CR LF, and opens files with the desktop's associated
 * program, turning failures into message boxes. CopyFile reads in chunks, normalises them with
 * WithCrLf and writes them with WriteAll. Descriptor closes both files on any return. DisplayFile
 * and DisplayDataFile resolve a path and start folder, then go through Display. Display hands the
 * opener a callback that may run after it returns and routes that callback's outcome to
 * ReportOutcome.
 */
#include "viewing/FileViewing.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnor {

namespace {

// A descriptor closed with its scope.
class Descriptor {
public:
    // Takes ownership of fd, which may be -1 from a failed open; Open() then reports false and the
    // destructor does nothing.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }

private:
    int fd_;
};

// 0, or the errno of the first failure.
int WriteAll(int fd, const std::string& bytes) {
    // Loops because write may take only part of the bytes. EINTR retries, and a write of zero
    // bytes is taken as ENOSPC so the loop cannot spin.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Every line of text ended by CR LF: CR LF, LF and a lone CR each end a line,
// and a last line without an end gets one. A CR that ends a buffer is held in
// pendingCr until the next buffer shows whether an LF follows.
std::string WithCrLf(const std::string& text, bool& pendingCr) {
    // For 'a' CR LF 'b' CR 'c' LF the output is 'a' CR LF 'b' CR LF 'c' CR LF: the first CR waits
    // and merges with its LF, and the second is emitted when 'c' shows that no LF follows.
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    for (const char c : text) {
        // A held CR becomes one CR LF before this byte is looked at; an LF right after it belongs
        // to that line end and is dropped.
        if (pendingCr) {
            pendingCr = false;
            out += "\r\n";
            if (c == '\n')
                continue;
        }
        if (c == '\r')
            pendingCr = true;
        else if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string CopyName(const CopyKind& kind, int n) {
    return kind.Stem + std::to_string(n) + ")" + kind.Extension;
}

int FirstFreeCopyNumber(const std::string& folder, const CopyKind& kind) {
    int n = 1;
    std::error_code ignored;
    // exists with an error_code returns false on an error, so an unreadable entry counts as free.
    // With copies 1 and 2 present the result is 3.
    while (std::filesystem::exists(std::filesystem::path(folder) / CopyName(kind, n), ignored))
        ++n;
    return n;
}

bool HasTxtExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    // Compares the last four bytes lower-cased, so 'A.TXT' matches and a name shorter than four
    // bytes never does.
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".txt";
}

std::string ExtensionOf(const std::string& name) {
    const auto slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Searches from the start of the last part: 'notes.v2.txt' gives 'v2.txt', '/a.b/file' gives
    // '' and '.bashrc' gives 'bashrc'.
    const auto dot = name.find('.', start);
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void FileViewer::ReportOpenFailure(const std::string& path, int error, bool creating) {
    // Passes the errno and whether the file was being created to FileErrorNumber; its number and
    // description are shown.
    const int number = FileErrorNumber(error, creating);
    boxes_.Show("Unable to open the '" + path + "' file:\r\nError " + std::to_string(number) + ": " +
                    ErrorDescriptionOf(number),
                BoxIcon::Critical);
}

void FileViewer::CopyFile(const std::string& source, const std::string& destination) {
    Trapped(fatal_, "frmMain", "CopyFile", [&] {
        // Both descriptors close when the lambda returns, on every path out.
        const Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in.Open()) {
            ReportOpenFailure(source, errno, false);
            return;
        }
        // A copy of pelnor.ini holds the scrambled passwords, the logs mail
        // addresses: readable by the owner only, like the files themselves.
        const Descriptor out(
            ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (!out.Open()) {
            ReportOpenFailure(destination, errno, true);
            return;
        }
        // Read in 64 KiB chunks; a CR at a chunk's end is carried in pendingCr to the next chunk.
        std::string buffer(65536, '\0');
        bool pendingCr = false;
        bool lineOpen = false; // the text written so far does not end with a line end
        for (;;) {
            // EINTR repeats the read. Any other read error is reported against the source and
            // stops the copy, and what was written so far stays.
            const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                ReportOpenFailure(source, errno, false);
                return;
            }
            if (got == 0)
                break;
            const std::string chunk = buffer.substr(0, static_cast<std::size_t>(got));
            const std::string lines = WithCrLf(chunk, pendingCr);
            // An empty result, such as a chunk that is a single held CR, leaves lineOpen as it
            // was.
            if (!lines.empty())
                lineOpen = lines.back() != '\n';
            // A held CR is written as CR LF by the next chunk or at the end, so the line counts as
            // ended.
            if (pendingCr)
                lineOpen = false; // the CR ends the line, whatever follows
            if (const int error = WriteAll(out.Get(), lines); error != 0) {
                ReportOpenFailure(destination, error, true);
                return;
            }
        }
        // For a source 'x' lineOpen is true and CR LF is added. For 'x' CR the held CR supplies
        // it. An empty source gives an empty copy.
        const char* ending = pendingCr || lineOpen ? "\r\n" : "";
        if (const int error = WriteAll(out.Get(), ending); error != 0)
            ReportOpenFailure(destination, error, true);
    });
}

void FileViewer::DisplayFile(const std::string& name, int inProgramDirectory, std::string& extension) {
    Trapped(fatal_, "frmMain", "DisplayFile", [&] {
        // Only the value 1 means the program folder; every other value takes name as a full path
        // started in '/'.
        if (inProgramDirectory == 1)
            Display(name, state_.PathInProgramFolder(name), state_.ProgramFolder, extension);
        else
            Display(name, name, "/", extension);
    });
}

void FileViewer::DisplayDataFile(const std::string& name, std::string& extension) {
    Trapped(fatal_, "frmMain", "DisplayFile", [&] {
        const std::string path = state_.PathInDataFolder(name);
        // Started in the folder that holds the data file.
        Display(name, path, std::filesystem::path(path).parent_path().string(), extension);
    });
}

void FileViewer::Display(const std::string& name, const std::string& path, const std::string& directory,
                         std::string& extension) {
    // Set before opening, so the caller receives the extension even when the open fails.
    extension = ExtensionOf(name);
    // The opener may end long after this returns: the report keeps its own copies.
    FileOpener::Done report = [this, name, extension](const OpenOutcome& outcome) {
        Trapped(fatal_, "frmMain", "DisplayFile", [&] { ReportOutcome(name, extension, outcome); });
    };
    try {
        opener_.OpenWithAssociatedProgram(path, directory, report);
    } catch (...) {
        // Reported at once, and ReportOutcome shows it as out of memory.
        report(LaunchResult::Failed); // a failure of the call itself
    }
}

void FileViewer::ReportOutcome(const std::string& name, const std::string& extension,
                               const OpenOutcome& outcome) {
    const int result = outcome.Result;
    // Codes 32 and above mean success and show nothing.
    if (result >= 32) // 32 itself is no error code either
        return;
    const std::string opener = "the file opener '" + outcome.Opener + "'";
    std::string text;
    switch (result) {
    case LaunchResult::FileNotFound:
    case LaunchResult::PathNotFound:
        text = "Unable to find the '" + name + "' file (error " + std::to_string(result) + ")";
        break;
    case LaunchResult::BadFormat:
        text = "Unable to display this file: Bad program associated with '" + extension + "' extension";
        break;
    case LaunchResult::NoAssociation:
        // Only a file that is not a text file can be turned away for its type.
        text =
            HasTxtExtension(name)
                ? "Unable to display file " + name + ": no program is set up to open '.txt' files"
                : "Unable to display file " + name + ": Pelnor can only view files with a '.txt' extension";
        break;
    case LaunchResult::Failed:
        text = "Unable to display this file: Out of memory";
        break;
    case OpenerResult::NotStarted:
        text = outcome.Opener.empty()
                   ? "Unable to display this file: Error " + std::to_string(result)
                   : "Unable to display file " + name + ": " + opener + " is missing or cannot be started";
        break;
    case OpenerResult::Failed:
        // An unnamed opener gives the bare code; a named one tells a crash apart from an exit
        // code.
        if (outcome.Opener.empty())
            text = "Unable to display this file: Error " + std::to_string(result);
        else if (outcome.Crash)
            text = "Unable to display file " + name + ": " + opener + " crashed";
        else
            text = "Unable to display file " + name + ": " + opener + " failed with code " +
                   std::to_string(outcome.ExitCode);
        break;
    default:
        text = "Unable to display this file: Error " + std::to_string(result);
        break;
    }
    boxes_.Show(text, BoxIcon::Critical);
}

} // namespace pelnor
