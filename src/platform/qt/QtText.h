#pragma once
// The program keeps 8-bit Windows-1252 texts; Qt wants Unicode.

#include "text/Windows1252.h"

#include <QString>

#include <string>

namespace pelnor {

inline QString ToQt(const std::string& text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

inline std::string FromQt(const QString& text) {
    return Utf8ToWindows1252(text.toStdString());
}

// A caption where Qt reads "&" as the mark of an access key, showing the text as it is.
inline QString ToQtCaption(const std::string& text) {
    return ToQt(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

inline std::string FromQtCaption(const QString& caption) {
    return FromQt(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
}

} // namespace pelnor
