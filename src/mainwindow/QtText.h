#pragma once
// The program keeps 8-bit Windows-1252 texts; Qt wants Unicode.

#include "platform/x11/Windows1252.h"

#include <QString>

#include <string>

namespace pelnor {

inline QString ToQt(const std::string& text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

inline std::string FromQt(const QString& text) {
    return Utf8ToWindows1252(text.toStdString());
}

} // namespace pelnor
