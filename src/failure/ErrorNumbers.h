#pragma once
// Run-time error numbers carried by fatal error reports. The numbers follow the
// classic BASIC run-time numbering, so a report reads the same as the original
// program's. Number, description (ErrorDescriptionOf), where it is raised:
//
//  6 "Overflow": Trapped() on std::overflow_error; a value too big for its field
//    (a 16-bit count or setting read from pelnor.ini, a message count).
//  7 "Out of memory": Trapped() on std::bad_alloc.
//  9 "Subscript out of range": Trapped() on std::out_of_range (vector::at, a slot
//    past the store, a tab without a list); a 21st account or alias.
// 13 "Type mismatch": Trapped() on std::invalid_argument; a pelnor.ini value that
//    should be a number or a flag and is not.
// 51 "Internal error" (or the exception's own text): Trapped() on any other
//    std::exception, with its what() as the description.
// 52 "Bad file name or number": a file name or path that cannot be used.
// 53 "File not found": a file that must exist is missing (pelnor.ini, pelx.tmp).
// 61 "Disk full": a saved message file could not take the whole entry.
// 70 "Permission denied": a file exists but cannot be read or written (an
//    unreadable pelnor.ini or mailkill.txt, an unwritable pelx.tmp).
// 75 "Path/File access error": a saved message file cannot be opened or written
//    for another reason (the path names a folder, an input/output error).
// 76 "Path not found": a folder that must exist is missing.
//
// Any RuntimeError carries its own number and description unchanged; numbers not
// listed describe themselves as "Application-defined or object-defined error".

#include <string>

namespace pelnor::ErrorNumber {

constexpr int Overflow = 6;             // a number does not fit its field
constexpr int OutOfMemory = 7;          // an allocation failed
constexpr int SubscriptOutOfRange = 9;  // an index outside a table (21st account, slot past the store)
constexpr int TypeMismatch = 13;        // a text that should be a number is not (ini conversion)
constexpr int InternalError = 51;       // any other unexpected failure
constexpr int BadFileNameOrNumber = 52; // a file name that cannot be used
constexpr int FileNotFound = 53;        // a file that must exist is missing
constexpr int DiskFull = 61;            // no room left for what is being written
constexpr int PermissionDenied = 70;    // a file exists but cannot be read or written
constexpr int PathFileAccessError = 75; // a file that cannot be opened or written otherwise
constexpr int PathNotFound = 76;        // a folder that must exist is missing

} // namespace pelnor::ErrorNumber

namespace pelnor {
// The run time's description of an error number (the table above).
std::string ErrorDescriptionOf(int errorNumber);
// The number for a failed file operation's errno. creating: ENOENT then means
// the file's folder is missing rather than the file.
int FileErrorNumber(int error, bool creating);
} // namespace pelnor
