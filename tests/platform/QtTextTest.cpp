// Eight-bit texts through Qt's Unicode strings and back, as the windows' fields carry them.
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace pelnor::test {
namespace {

std::string EveryByte() {
    std::string text;
    for (int byte = 1; byte <= 0xFF; ++byte) // a field cannot hold NUL
        text += static_cast<char>(byte);
    return text;
}

TEST(QtText, EveryByteComesBackFromAQtField) {
    const std::string text = EveryByte();
    EXPECT_EQ(FromQt(ToQt(text)), text);
    EXPECT_EQ(FromQtCaption(ToQtCaption(text)), text);

    QLineEdit field;
    field.setMaxLength(1000);
    field.setText(ToQt(text));
    EXPECT_EQ(FromQt(field.text()), text);
}

TEST(QtText, UndefinedBytesAreTheirOwnCodePoints) {
    for (const unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(int{undefined});
        EXPECT_EQ(ToQt(std::string(1, static_cast<char>(undefined))), QString(QChar(undefined)));
        EXPECT_EQ(FromQt(QString(QChar(undefined))), std::string(1, static_cast<char>(undefined)));
    }
    EXPECT_EQ(ToQt("\x80"), QString(QChar(0x20AC))); // the euro sign is no such byte
}

} // namespace
} // namespace pelnor::test
