/*
 * Turns error numbers into their run-time descriptions, and turns the errno of a failed file
 * operation into an error number. Both fall back to a catch-all for any value they do not list.
 */
#include "failure/ErrorNumbers.h"

#include <cerrno>

namespace pelnor {

std::string ErrorDescriptionOf(int errorNumber) {
    switch (errorNumber) {
    case ErrorNumber::Overflow:
        return "Overflow";
    case ErrorNumber::OutOfMemory:
        return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange:
        return "Subscript out of range";
    case ErrorNumber::TypeMismatch:
        return "Type mismatch";
    case ErrorNumber::InternalError:
        return "Internal error";
    case ErrorNumber::BadFileNameOrNumber:
        return "Bad file name or number";
    case ErrorNumber::FileNotFound:
        return "File not found";
    case ErrorNumber::DiskFull:
        return "Disk full";
    case ErrorNumber::PermissionDenied:
        return "Permission denied";
    case ErrorNumber::PathFileAccessError:
        return "Path/File access error";
    case ErrorNumber::PathNotFound:
        return "Path not found";
    default:
        return "Application-defined or object-defined error";
    }
}

int FileErrorNumber(int error, bool creating) {
    switch (error) {
    case ENOENT:
        // When creating, the file itself need not exist, so ENOENT means a folder on its path is
        // missing and gives 76 rather than 53.
        return creating ? ErrorNumber::PathNotFound : ErrorNumber::FileNotFound;
    case ENOTDIR:
        return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorNumber::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return ErrorNumber::DiskFull;
    case ENAMETOOLONG:
        return ErrorNumber::BadFileNameOrNumber;
    default:
        // Any other errno, such as EISDIR or EIO, gives 75.
        return ErrorNumber::PathFileAccessError;
    }
}

} // namespace pelnor
