#pragma once
// Passwords are bytes, sent as they are: a typed one as its UTF-8 (what today's
// servers compare), one kept from an older pelnor.ini as the Windows-1252
// bytes stored there. Unlike other texts, nothing is ever replaced by "?".

#include "platform/qt/QtText.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <string>

namespace pelnor {

inline bool IsUtf8(const std::string& bytes) {
    // Stateless: a sequence cut off at the end is an error, not one waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded =
        decoder(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// A password as a box shows it: UTF-8 bytes as themselves, any others as Windows-1252.
inline QString PasswordToQt(const std::string& bytes) {
    return IsUtf8(bytes) ? QString::fromStdString(bytes) : ToQt(bytes);
}

// A box's password as bytes: the bytes it was shown with while its text is the
// same, so an older password is sent as before until it is typed anew; a typed
// one as UTF-8.
inline std::string PasswordFromQt(const QString& typed, const std::string& shown) {
    if (typed == PasswordToQt(shown))
        return shown;
    return typed.toStdString();
}

} // namespace pelnor
