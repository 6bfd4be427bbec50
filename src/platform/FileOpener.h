#pragma once
// Handing a file to the program the desktop associates with its type.

#include "platform/ProgramLauncher.h" // LaunchResult

#include <functional>
#include <string>
#include <utility>

namespace pelnor {

// Codes of our own for the desktop's opener itself, below 32 like every failure.
namespace OpenerResult {
constexpr int NotStarted = 5; // the opener is missing or is not a program that can run
constexpr int Failed = 27;    // it ran and ended with a failure of its own
} // namespace OpenerResult

// What became of one opening.
struct OpenOutcome {
    // A plain code, as most outcomes are.
    OpenOutcome(int result = LaunchResult::Started) : Result(result) {} // NOLINT: implicit on purpose
    static OpenOutcome NotStarted(std::string opener) {
        return Of(OpenerResult::NotStarted, std::move(opener));
    }
    static OpenOutcome Failed(std::string opener, int exitCode) {
        OpenOutcome outcome = Of(OpenerResult::Failed, std::move(opener));
        outcome.ExitCode = exitCode;
        return outcome;
    }
    static OpenOutcome Crashed(std::string opener) {
        OpenOutcome outcome = Of(OpenerResult::Failed, std::move(opener));
        outcome.Crash = true;
        return outcome;
    }

    // A LaunchResult or OpenerResult code: above 32 on success; 2 the file or 3
    // a folder is missing; 11 the associated program cannot run; 31 no program
    // is set up for the file's type; 0 or any other value below 32 for other failures.
    int Result;
    std::string Opener; // the opener's program, named in its own failures
    int ExitCode = 0;   // OpenerResult::Failed: the opener's exit status
    bool Crash = false; // OpenerResult::Failed: it ended without an exit status
    bool operator==(const OpenOutcome&) const = default;

private:
    static OpenOutcome Of(int result, std::string opener) {
        OpenOutcome outcome(result);
        outcome.Opener = std::move(opener);
        return outcome;
    }
};

class FileOpener {
public:
    using Done = std::function<void(const OpenOutcome&)>;

    virtual ~FileOpener() = default;
    // Opens the file at path (a full path) with its associated program, started
    // in directory, its window shown normally. done gets the outcome once: before
    // this returns when the opening cannot begin, else whenever the opener ends,
    // which may be long after (it may run the viewer itself), from the event
    // loop. done is never called once the opener is destroyed.
    virtual void OpenWithAssociatedProgram(const std::string& path, const std::string& directory,
                                           Done done) = 0;
};

} // namespace pelnor
