// Today's mail in the display window against Dovecot: an HTML message with a
// PDF attached reads as text with the attachment named, never as base64; the
// source view shows it as received; Save writes the bytes as received. Then the
// real program on its own X server shows an international message, and the
// screen is kept as a picture to look at.
#include "e2e/PelnorProcess.h"
#include "e2e/ProgramOnDovecot.h"
#include "e2e/UnderAWindowManager.h"
#include "mainwindow/MainWindowRig.h"

#include "logs/FileLogger.h"
#include "mainwindow/TextDisplayWindow.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/X11Windows.h"

#include <QAction>
#include <QImage>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace pelnor::test {
namespace {

std::string MailFile(const std::string& name) {
    std::ifstream in(std::string(PELNOR_TEST_MAIL_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReadableDisplayFromTheServer, HtmlWithAPdfReadsAsTextAndSavesAsReceived) {
    const std::string message = MailFile("html-with-pdf.eml");
    ASSERT_FALSE(message.empty());
    DovecotServer server("alice", "wonderland", {message});
    ASSERT_TRUE(server.Running()) << server.Error();
    MainWindowRig rig("", 1, {{"Alice", "alice", "wonderland", server.Port()}});
    Pop3Session& session = rig.State().Session;
    MainWindow& window = rig.Window();
    TextDisplayWindow& display = rig.Program().DisplayWindow();
    const auto shown = [&] { return display.Form() != nullptr && display.Form()->isVisible(); };
    const auto text = [&] { return shown() ? display.Form()->TextBox()->toPlainText() : QString(); };

    window.Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitForScan(session));
    rig.Grid().Logic().grdMail_MouseDown(MouseButton::Left, 1);
    window.RunCommand(MenuCommand::Message);
    ASSERT_TRUE(WaitUntil([&] { return shown() && !session.Busy; }, SessionLimitMs));
    const QString readable = text();
    for (const char16_t* expected :
         {u"From:    Buchhaltung M\u00fcller <billing@example.de>\n",
          u"Subject: Ihre Rechnung f\u00fcr M\u00e4rz\n",
          u"\nIhre Rechnung\n\nSehr geehrte Frau M\u00fcller, anbei die Rechnung f\u00fcr M\u00e4rz.\n",
          u"Betrag: 42,00 \u20ac\n",
          u"Attachments and other parts:\n  - Rechnung M\u00e4rz 2026.pdf, application/pdf, 125 bytes\n"})
        EXPECT_TRUE(readable.contains(QString::fromUtf16(expected))) << readable.toStdString();
    for (const char* hidden : {"JVBERi", "base64", "<h1>", "track(", "tracker", "=C3=BC", "font-family"})
        EXPECT_FALSE(readable.contains(QLatin1String(hidden))) << hidden;

    // The source view: the message as Dovecot sent it.
    display.Form()->Action("mnuReadableView")->trigger();
    const QString source = text();
    EXPECT_EQ(QString::fromStdString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), source);
    EXPECT_TRUE(source.contains(QStringLiteral("JVBERi0xLjQK")));
    display.Form()->Action("mnuReadableView")->trigger();
    EXPECT_EQ(readable, text());

    // Save from the display window, into a folder with a non-ASCII name: the bytes as received.
    const std::string folder = rig.Folder() + "/Ablage M\xC3\xA4rz/";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "saved.txt").close(); // an existing file is appended to without asking
    rig.State().Options.SaveDirectory = folder;
    rig.State().Options.SaveFileName = "saved.txt";
    display.Form()->Action("mnuSave")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !session.Busy && !session.SavingInProgress; }, SessionLimitMs));
    const std::string saved = FileBytes(folder + "saved.txt");
    EXPECT_EQ(0u, saved.rfind("From billing@example.de ", 0)) << saved;
    ASSERT_GE(saved.size(), message.size());
    // The saved layout: the From line, the headers, an empty line, then the rest as received
    // from the empty line that ended the headers on.
    std::string entry = message;
    entry.insert(message.find("\r\n\r\n") + 2, "\r\n");
    EXPECT_EQ(entry, saved.substr(saved.find("\r\n") + 2)) << "the message as received, after its From line";
    EXPECT_EQ(QString::fromStdString("Selected Message (Saved in " + folder + "saved.txt)"),
              display.Form()->windowTitle());
    EXPECT_EQ(readable, text()) << "saving leaves the view as it was";
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

// The real program draws an international message on its own X server; the
// screen is written to PELNOR_SCREENSHOT_DIR (default: the test's folder).
class InternationalMailOnScreen : public UnderAWindowManager {};

TEST_F(InternationalMailOnScreen, TheDisplayWindowShowsGermanAndChineseText) {
    DovecotServer server(AliceLogin, AlicePassword, {MailFile("international.eml")});
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port(), [](AccountTable&, GlobalOptions& options) {
        options.DisplayTop = 1500;
        options.DisplayLeft = 3000;
        options.DisplayWidth = 9000;
        options.DisplayHeight = 5200;
    });
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/S")}, OnTheDisplay());
    ASSERT_TRUE(pelnor.Started());
    XWindowId main = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            main = Windows.OfProcessTitled(pelnor.Pid(), "POP3 Pelnor");
            return main != 0 && Windows.Viewable(main);
        },
        SessionLimitMs))
        << pelnor.ErrorText();
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const std::string& text : home.LogTexts(SessionLogFileName))
                if (text.rfind("User 'alice' has 1 messages", 0) == 0)
                    return true;
            return false;
        },
        SessionLimitMs))
        << pelnor.ErrorText();

    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(main));
    ASSERT_TRUE(keyboard.SendKeystrokes("^g"));
    ASSERT_TRUE(keyboard.SendKeystrokes(" "));
    ASSERT_TRUE(keyboard.SendKeystrokes("^m"));
    XWindowId display = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            display = Windows.OfProcessTitled(pelnor.Pid(), "Selected Message");
            return display != 0 && Windows.Viewable(display);
        },
        SessionLimitMs))
        << pelnor.ErrorText();

    // Drawn once the window's area is mostly the text box's light background
    // with dark text on it (before that it is black).
    const ScreenRect area = Windows.Inner(display);
    ScreenImage shot;
    const auto drawn = [&] {
        shot = Screenshot(Display);
        long light = 0, dark = 0, all = 0;
        for (int y = area.Y; y < area.Y + area.Height && y < shot.Height; ++y)
            for (int x = area.X; x < area.X + area.Width && x < shot.Width; ++x) {
                const unsigned int green =
                    (shot.Pixels[static_cast<std::size_t>(y * shot.Width + x)] >> 8) & 0xFF;
                light += green > 0xC0 ? 1 : 0;
                dark += green < 0x40 ? 1 : 0;
                ++all;
            }
        return light > all / 2 && dark > 200;
    };
    ASSERT_TRUE(WaitUntil(drawn, SessionLimitMs));
    QImage image(shot.Width, shot.Height, QImage::Format_RGB32);
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x)
            image.setPixel(x, y, shot.Pixels[static_cast<std::size_t>(y * shot.Width + x)]);
    const char* where = std::getenv("PELNOR_SCREENSHOT_DIR");
    const std::string path = std::string(where ? where : home.Path().c_str()) + "/display-international.png";
    ASSERT_TRUE(image.save(QString::fromStdString(path))) << path;
    std::cout << "screenshot: " << path << std::endl;
}

} // namespace
} // namespace pelnor::test
