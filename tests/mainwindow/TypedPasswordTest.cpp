// Passwords go to the server as typed: the UTF-8 of what was typed in the
// account dialog or the password prompt, never a "?" for a character that
// Windows-1252 lacks; and a password from an older pelnor.ini as its bytes.
#include "mainwindow/MainWindowRig.h"

#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "support/DovecotServer.h"
#include "support/ModalWindows.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

struct TypedPassword {
    const char* Name;
    std::string Utf8; // what is typed, and the bytes the server must see
};

const TypedPassword Passwords[] = {
    {"ascii", "s3cret"},
    {"windows-1252 letters", "p\xC3\xA4\xE2\x82\xAC"}, // pä€
    {"a letter outside windows-1252", "\xCE\xA9"},     // Ω
    {"an emoji", "key\xF0\x9F\x94\x91"},               // key and a key
};

QString Typed(const TypedPassword& password) {
    return QString::fromStdString(password.Utf8);
}

// Types into a box as a keyboard of any layout, or an input method, delivers
// text: one key event a character (an emoji's two UTF-16 halves together).
void TypeCharacters(QWidget& parent, const char* name, const QString& text) {
    auto& box = Child<QLineEdit>(parent, name);
    box.setFocus();
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(&box, &release);
    }
}

bool Received(const ScriptedPop3Server& server, const std::string& line) {
    return std::find(server.Received.begin(), server.Received.end(), line) != server.Received.end();
}

// Connects the active account and waits until its one message is listed and the session is idle.
bool ReadMailbox(MainWindowRig& rig) {
    rig.Program().Connect();
    return WaitUntil([&] {
        const Pop3Session& session = rig.State().Session;
        return session.Connected && !session.Busy && rig.State().ListOf(1).MessageCount == 1;
    });
}

void Disconnect(MainWindowRig& rig) {
    rig.Program().Disconnect();
    EXPECT_TRUE(WaitUntil([&] { return !rig.State().Session.Connected; }));
}

std::string StoredIniLine(MainWindowRig& rig, const std::string& key) {
    const std::string ini = ReadBytes(rig.Folder() + "/" + IniFileName);
    const auto start = ini.find("\r\n" + key);
    if (start == std::string::npos)
        return "";
    return ini.substr(start + 2, ini.find("\r\n", start + 2) - start - 2);
}

const std::string Message = "From: a@example.org\r\nSubject: one\r\n\r\nbody\r\n";

TEST(TypedPassword, ThePromptSendsWhatWasTypedAsUtf8) {
    for (const TypedPassword& password : Passwords) {
        SCOPED_TRACE(password.Name);
        ScriptedPop3Server server;
        server.AddUser("alice", password.Utf8);
        server.AddMessage({Message, "", ""});
        MainWindowRig rig("", 1, {{"Alice", "alice", "", server.Port()}});
        WhenModal("frmPassword", [&](QDialog& prompt) {
            TypeCharacters(prompt, "txtPassword", Typed(password));
            Press(prompt, "cmdOK");
        });
        ASSERT_TRUE(ReadMailbox(rig));
        EXPECT_TRUE(Received(server, "PASS " + password.Utf8));
        Disconnect(rig);
    }
}

TEST(TypedPassword, TheAccountDialogStoresWhatWasTypedAndDovecotTakesIt) {
    const std::string key = ScramblerKey();
    for (const TypedPassword& password : Passwords) {
        SCOPED_TRACE(password.Name);
        DovecotServer dovecot("alice", password.Utf8, {Message});
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
        MainWindowRig rig("", 1, {{"Alice", "alice", "old", dovecot.Port()}});
        WhenModal("frmConfig", [&](QDialog& dialog) {
            for (const char* box : {"txtPassword1", "txtPassword2"}) {
                Child<QLineEdit>(dialog, box).clear();
                TypeCharacters(dialog, box, Typed(password));
            }
            Press(dialog, "cmdOK");
        });
        rig.Window().Action("mnuConfigure")->trigger();
        EXPECT_EQ(password.Utf8, rig.State().AccountOf(1).Password);
        // Kept byte for byte in the file, and shown back as typed.
        EXPECT_EQ("EPassword=" + ScrambledPasswordText(password.Utf8, key), StoredIniLine(rig, "EPassword="));
        WhenModal("frmConfig", [&](QDialog& dialog) {
            EXPECT_EQ(Typed(password), Child<QLineEdit>(dialog, "txtPassword1").text());
            Press(dialog, "cmdOK");
        });
        rig.Window().Action("mnuConfigure")->trigger();
        EXPECT_EQ(password.Utf8, rig.State().AccountOf(1).Password) << "unchanged by a second OK";

        ASSERT_TRUE(ReadMailbox(rig)) << dovecot.LogText();
        Disconnect(rig);
    }
}

// An older file's password is in Windows-1252: it goes out as those bytes,
// shows as its letters, and an OK that changed nothing keeps the bytes.
TEST(TypedPassword, AnOlderFilesPasswordIsSentAsItsStoredBytes) {
    const std::string stored = "p\xE4\x80"; // pä€ in Windows-1252
    ScriptedPop3Server server;
    server.AddUser("alice", stored);
    server.AddMessage({Message, "", ""});
    MainWindowRig rig("", 1, {{"Alice", "alice", stored, server.Port()}});
    WhenModal("frmConfig", [&](QDialog& dialog) {
        for (const char* box : {"txtPassword1", "txtPassword2"})
            EXPECT_EQ(QString::fromUtf8("p\xC3\xA4\xE2\x82\xAC"), Child<QLineEdit>(dialog, box).text());
        // Typing the confirmation again, the same, changes nothing either.
        Child<QLineEdit>(dialog, "txtPassword2").clear();
        TypeCharacters(dialog, "txtPassword2", QString::fromUtf8("p\xC3\xA4\xE2\x82\xAC"));
        Press(dialog, "cmdOK");
    });
    rig.Window().Action("mnuConfigure")->trigger();
    EXPECT_EQ(stored, rig.State().AccountOf(1).Password);
    ASSERT_TRUE(ReadMailbox(rig));
    EXPECT_TRUE(Received(server, "PASS " + stored));
    Disconnect(rig);
}

} // namespace
} // namespace pelnor::test
