#pragma once
// Run-time error numbers carried by fatal error reports. The numbers follow the
// classic BASIC run-time numbering, so a report reads the same as the original
// program's: 6 overflow, 9 subscript out of range, 13 type mismatch, 53 file not found.

#include <string>

namespace pelnor::ErrorNumber {

constexpr int Overflow = 6;             // a number does not fit its field
constexpr int OutOfMemory = 7;          // an allocation failed
constexpr int SubscriptOutOfRange = 9;  // an index outside a table (21st account, slot past the store)
constexpr int TypeMismatch = 13;        // a text that should be a number is not (ini conversion)
constexpr int InternalError = 51;       // any other unexpected failure
constexpr int BadFileNameOrNumber = 52; // a file name that cannot be used
constexpr int FileNotFound = 53;        // a file that must exist is missing
constexpr int PermissionDenied = 70;    // a file exists but cannot be read or written
constexpr int PathNotFound = 76;        // a folder that must exist is missing

} // namespace pelnor::ErrorNumber

namespace pelnor {
std::string ErrorDescriptionOf(int errorNumber);
}
