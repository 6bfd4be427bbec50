#pragma once
// ReportFatalError: tells the user, writes the failure and the diagnostic lines
// to the session log at level 0, closes the connection and ends the program
// without saving anything.

#include "failure/Diagnostics.h"
#include "failure/ErrorTrap.h"
#include "failure/SocketCloser.h"
#include "logs/Logger.h"
#include "platform/ProgramExit.h"
#include "views/MessageBoxes.h"

#include <string>

namespace pelnor {

// The exit code of a program ended by a fatal error report.
constexpr int FatalExitCode = 2;

// The support address shown on the report's last line (a build setting).
std::string SupportContact();

// The six lines of the message box joined by CR LF.
std::string FatalBoxText(const FatalErrorState& failure, const std::string& moduleName,
                         const std::string& procedureName);

class FatalReport : public FatalErrorReporter {
public:
    FatalReport(MessageBoxes& boxes, Logger& log, SocketCloser& socket, ProgramExit& exit,
                const Diagnostics& diagnostics);

    FatalErrorState& State() override { return state_; }
    [[noreturn]] void ReportFatalError(const std::string& moduleName,
                                       const std::string& procedureName) override;

private:
    void WriteLogLines(const FatalErrorState& failure, const std::string& procedureName);
    [[noreturn]] void CloseAndEnd();

    MessageBoxes& boxes_;
    Logger& log_;
    SocketCloser& socket_;
    ProgramExit& exit_;
    const Diagnostics& diagnostics_;
    FatalErrorState state_;
    // The failure on show while the box waits for OK; a second failure then
    // (from a socket event) ends the program with the first one's report.
    bool reporting_ = false;
    FatalErrorState first_;
    std::string firstProcedure_;
};

} // namespace pelnor
