/*
 * Supplies the platform and build-date texts and registers, for numbered lines of the diagnostic
 * report, functions that read the session records, the settings and the log handles only when a
 * report is written. A call with two numbers fills that line starting at the given position within
 * it, as the comments before those calls show. Each function captures pointers to the program
 * state and the file logger, so both must outlive every report the Diagnostics object writes.
 */
#include "session/SessionDiagnostics.h"

#include <array>
#include <filesystem>
#include <sstream>

namespace pelnor {

namespace {

using Diag::Flag;
using Diag::Number;

// Any file system entry of that name counts, and an error while checking reads as absent. The
// check runs afresh for each report, so it can differ from the WordManual and PdfManual flags set
// at start-up.
bool PresentInDataFolder(const ProgramState& state, const std::string& fileName) {
    std::error_code ignored;
    return std::filesystem::exists(state.PathInDataFolder(fileName), ignored);
}

} // namespace

std::string PlatformText() {
    // Pointer size in bytes times 8: 8 bytes gives "64 bit", 4 bytes gives "32 bit".
    return std::to_string(sizeof(void*) * 8) + " bit";
}

std::string BuildDateText(const std::string& compilerDate) {
    static const std::array<const char*, 12> shortNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const std::array<const char*, 12> longNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
    // The compiler date has three whitespace-separated fields; operator>> skips the extra space
    // before a one-digit day, and reading the day as an int writes it back without padding.
    std::istringstream in(compilerDate);
    std::string month;
    int day = 0;
    int year = 0;
    if (!(in >> month >> day >> year))
        return compilerDate;
    // Only the English three-letter month abbreviations are recognised; any other month word, or a
    // text that fails to parse, is returned unchanged.
    for (std::size_t i = 0; i < shortNames.size(); ++i)
        if (month == shortNames[i])
            return std::to_string(day) + " " + longNames[i] + " " + std::to_string(year);
    return compilerDate;
}

std::string BuildDateText() {
    // __DATE__ is fixed when this file is compiled, so the text changes only when this file is
    // rebuilt.
    return BuildDateText(__DATE__);
}

void ContributeSessionDiagnostics(Diagnostics& diagnostics, ProgramState& state, const FileLogger& logger) {
    // Pointers are captured, so each function reads the live values at report time rather than
    // copies taken now.
    ProgramState* s = &state;
    const FileLogger* log = &logger;
    diagnostics.Contribute(1, [s] {
        return std::vector<std::string>{PlatformText(), PELNOR_VERSION_TEXT, s->Options.FileVersion,
                                        BuildDateText()};
    });
    // The logging level and the handle numbers of the session and kill logs as the logger holds
    // them when the report is written.
    diagnostics.Contribute(2, [s, log] {
        return std::vector<std::string>{Number(s->Options.LoggingLevel),
                                        Number(log->HandleNumber(LogKind::Session)),
                                        Number(log->HandleNumber(LogKind::Kill))};
    });
    diagnostics.Contribute(3, [s] {
        const GlobalOptions& o = s->Options;
        return std::vector<std::string>{Number(o.MainTop),       Number(o.MainLeft),    Number(o.MainWidth),
                                        Number(o.MainHeight),    Number(o.DisplayTop),  Number(o.DisplayLeft),
                                        Number(o.DisplayHeight), Number(o.DisplayWidth)};
    });
    diagnostics.Contribute(4, [s] {
        return std::vector<std::string>{
            Flag(PresentInDataFolder(*s, "manual.doc")), Flag(PresentInDataFolder(*s, "manual.pdf")),
            Flag(s->Options.NoTraceMode), Flag(s->Options.AccountsExist), Flag(s->Session.Connected)};
    });
    diagnostics.Contribute(5, [s] {
        const Pop3Session& p = s->Session;
        return std::vector<std::string>{Flag(p.Busy),          Flag(p.Quitting),
                                        Flag(p.SessionFailed), Flag(p.LoginInProgress),
                                        Flag(p.InitialScan),   Number(static_cast<int>(p.Display))};
    });
    diagnostics.Contribute(6, [s] {
        return std::vector<std::string>{s->Options.ActiveAccountName, Number(s->Options.ActiveAccount),
                                        Flag(s->Session.ProtocolErrorShown)};
    });
    diagnostics.Contribute(10, [s] {
        const GlobalOptions& o = s->Options;
        return std::vector<std::string>{Number(o.LogFileMode), Number(o.DoubleClickAction),
                                        Number(o.PartMessageWithHeaders), Number(o.AlwaysOnTop)};
    });
    // The number of tabs per row has no setting of its own: the dialog's box for it is hidden.
    diagnostics.Contribute(15, [s] {
        const GlobalOptions& o = s->Options;
        return std::vector<std::string>{Number(o.MultiRowTabs), Number(0), Number(o.AutoResizeColumns),
                                        Number(o.GlobalOptionsTab)};
    });
    diagnostics.Contribute(16, [s] {
        const GlobalOptions& o = s->Options;
        return std::vector<std::string>{Flag(o.FontSelected), o.FontName, Number(o.FontSize),
                                        Number(o.FontBold), Number(o.FontItalic)};
    });
    diagnostics.Contribute(23, [s] {
        const Pop3Session& p = s->Session;
        return std::vector<std::string>{Number(p.MailboxSize),   p.ServerName,
                                        p.ServerAddress,         p.UserName,
                                        Flag(p.EnvelopesWanted), Number(p.PendingAccount)};
    });
    // 024: AutoMode, two command-line texts, PartMessageLines, the dialog's copy of it.
    diagnostics.Contribute(24, 0, [s] { return std::vector<std::string>{Flag(s->Session.AutoMode)}; });
    diagnostics.Contribute(24, 3,
                           [s] { return std::vector<std::string>{Number(s->Options.PartMessageLines)}; });
    diagnostics.Contribute(27, [s] {
        const Pop3Session& p = s->Session;
        return std::vector<std::string>{Flag(p.MatchFound),      Flag(p.DeletionsRequested),
                                        Number(p.MarkedCount),   Flag(p.SavingInProgress),
                                        Number(p.TargetMessage), Number(s->Store.TotalSlots())};
    });
    // 029: two dialog flags, ConnectionAccount, DisplayedAccount, the current grid row.
    diagnostics.Contribute(29, 2, [s] {
        // ConnectionAccount and DisplayedAccount fill positions 2 and 3, after the two dialog
        // flags.
        return std::vector<std::string>{Number(s->Session.ConnectionAccount), Number(s->DisplayedAccount)};
    });
    // 031: the dialog's copy of LoggingLevel, Shift and Ctrl held, MailFound and the other automatic flag.
    diagnostics.Contribute(31, 3, [s] { return std::vector<std::string>{Flag(s->Session.MailFound)}; });
}

} // namespace pelnor
