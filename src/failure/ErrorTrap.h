#pragma once
// The one path for unexpected failures: a reporting procedure runs its body
// through Trapped(), which turns any exception into ErrorNumber and
// ErrorDescription and hands the procedure's names to ReportFatalError.

#include "failure/ErrorNumbers.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace pelnor {

// A run-time failure with a meaningful error number (see ErrorNumbers.h).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

struct FatalErrorState {
    int ErrorNumber = 0;
    std::string ErrorDescription;
};

class FatalErrorReporter {
public:
    virtual ~FatalErrorReporter() = default;
    virtual FatalErrorState& State() = 0;
    // Does not return: the program ends inside it.
    [[noreturn]] virtual void ReportFatalError(const std::string& moduleName,
                                               const std::string& procedureName) = 0;
};

// Runs body; on any failure records it and reports it under the given names.
template <typename Body>
decltype(auto) Trapped(FatalErrorReporter& reporter, const char* moduleName, const char* procedureName,
                       Body&& body) {
    FatalErrorState failure;
    try {
        return std::forward<Body>(body)();
    } catch (const RuntimeError& e) {
        failure = {e.Number(), e.what()};
    } catch (const std::out_of_range& e) {
        failure = {ErrorNumber::SubscriptOutOfRange, ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange)};
    } catch (const std::bad_alloc&) {
        failure = {ErrorNumber::OutOfMemory, ErrorDescriptionOf(ErrorNumber::OutOfMemory)};
    } catch (const std::overflow_error&) {
        failure = {ErrorNumber::Overflow, ErrorDescriptionOf(ErrorNumber::Overflow)};
    } catch (const std::invalid_argument&) {
        failure = {ErrorNumber::TypeMismatch, ErrorDescriptionOf(ErrorNumber::TypeMismatch)};
    } catch (const std::exception& e) {
        failure = {ErrorNumber::InternalError, e.what()};
    }
    reporter.State() = failure;
    reporter.ReportFatalError(moduleName, procedureName);
    std::terminate(); // only if a reporter returned against its contract
}

} // namespace pelnor
