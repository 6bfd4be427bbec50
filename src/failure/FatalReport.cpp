/*
 * Shows a fatal failure in a critical box, writes it and the diagnostic lines to the session log,
 * closes the socket and ends with exit code 2. ReportFatalError reads the failure that Trapped
 * stored through State(), then runs the box, WriteLogLines and CloseAndEnd in that order.
 */
#include "failure/FatalReport.h"

#include <exception>

namespace pelnor {

std::string SupportContact() {
    return PELNOR_SUPPORT_CONTACT;
}

std::string FatalBoxText(const FatalErrorState& failure, const std::string& moduleName,
                         const std::string& procedureName) {
    return "A fatal error has occurred:\r\nError " + std::to_string(failure.ErrorNumber) + " in " +
           moduleName + ":" + procedureName + "\r\n" + failure.ErrorDescription +
           "\r\nThis program will terminate.\r\nPlease send a copy of 'log.txt' to\r\n" + SupportContact();
}

FatalReport::FatalReport(MessageBoxes& boxes, Logger& log, SocketCloser& socket, ProgramExit& exit,
                         const Diagnostics& diagnostics)
    : boxes_(boxes), log_(log), socket_(socket), exit_(exit), diagnostics_(diagnostics) {}

void FatalReport::ReportFatalError(const std::string& moduleName, const std::string& procedureName) {
    // A report arriving while the first box waits for OK logs the first failure rather than the
    // new one, shows no second box and ends at once.
    if (reporting_) {
        WriteLogLines(first_, firstProcedure_);
        CloseAndEnd();
    }
    reporting_ = true;
    // Copied before the box opens, so a later failure's write to State() cannot change what gets
    // logged.
    first_ = state_;
    firstProcedure_ = procedureName;
    boxes_.Show(FatalBoxText(first_, moduleName, procedureName), BoxIcon::Critical, BoxButtons::Ok,
                ProgramTitle);
    WriteLogLines(first_, procedureName);
    CloseAndEnd();
}

void FatalReport::WriteLogLines(const FatalErrorState& failure, const std::string& procedureName) {
    // A failure while building the report ends the program without the rest of it.
    try {
        log_.SessionLog(0, "A fatal error has occurred: Error " + std::to_string(failure.ErrorNumber) +
                               " in " + procedureName + ": " + failure.ErrorDescription);
        log_.SessionLog(0, "Diagnostic information follows:");
        for (const std::string& line : diagnostics_.Lines())
            log_.SessionLog(0, line);
    } catch (...) {
    }
}

void FatalReport::CloseAndEnd() {
    try {
        // A failure to close is ignored so that the exit is still reached.
        socket_.CloseSocket();
    } catch (...) {
    }
    exit_.EndNow(FatalExitCode);
    std::terminate(); // only if an ending returned against its contract
}

} // namespace pelnor
