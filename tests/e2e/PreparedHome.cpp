/*
 * Builds a test's program folder by filling the program's own settings structures and handing them
 * to its ini and kill-file writers, then reads back what a run leaves behind. The constructor sets
 * account 1 up as Alice on loopback and lets the caller's adjust change the account table and
 * options. Only after that does it copy the main window placement into the frame the ini writer
 * reads, so an adjusted placement reaches the file. LogTexts cuts each log line down to its text
 * after the first tab, and Logged looks for an exact match among those texts. SubjectsOnServer
 * logs in over POP3 on a socket of its own and collects subjects through TOP.
 */
#include "e2e/PreparedHome.h"

#include "config/IniFile.h"
#include "mailkill/KillFile.h"
#include "support/Doubles.h"
#include "support/QtWait.h"
#include "support/SettingsDoubles.h"

#include <QTcpSocket>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace pelnor::test {

// Messages two and four have "pills" in their subject, so the kill criterion the constructor
// writes matches exactly those two.
const std::vector<std::string> AliceMessages = {
    "From: Bob <bob@example.org>\r\nTo: alice@example.org\r\nSubject: Hello Alice\r\n"
    "Date: Mon, 3 Mar 2025 10:00:00 +0000\r\n\r\nHi.\r\n",
    "From: Seller <sales@junk.example>\r\nTo: alice@example.org\r\nSubject: Cheap pills today\r\n"
    "Date: Mon, 3 Mar 2025 11:00:00 +0000\r\n\r\nBuy.\r\n",
    "From: Carol <carol@example.org>\r\nTo: alice@example.org\r\nSubject: Lunch\r\n"
    "Date: Mon, 3 Mar 2025 12:00:00 +0000\r\n\r\nNoon?\r\n",
    "From: Seller <sales@junk.example>\r\nTo: alice@example.org\r\nSubject: More pills\r\n"
    "Date: Mon, 3 Mar 2025 13:00:00 +0000\r\n\r\nBuy more.\r\n",
};

PreparedHome::PreparedHome(int port, const Adjust& adjust) {
    auto accounts = std::make_unique<AccountTable>();
    GlobalOptions options;
    KillRules kill;
    DetachedWindowFrame window;
    StrictFatalReporter fatal;
    AccountTableTabs tabs{*accounts};
    // The context holds references to the locals above, so they must all still exist when
    // SaveIniFile runs at the end.
    IniFileContext ini{File(IniFileName), *accounts, options, kill, window, fatal, tabs};

    // Alice is account 1, the index that ActiveAccount names below.
    AccountSettings& alice = (*accounts)[1];
    alice.Name = "Alice";
    alice.Server = "127.0.0.1";
    alice.Login = AliceLogin;
    alice.Password = AlicePassword;
    alice.Port = port;
    options.ActiveAccountName = "Alice";
    options.ActiveAccount = 1;
    options.LoggingLevel = 1;
    // Passwords in the file, as the tests of other things expect; keyring tests turn it on.
    options.KeyringPasswords = 0;
    kill.OptMailKill = 1;
    kill.KillSubjects.push_back("pills");
    // Adjust runs after every default is set, so it can override any of them, including the
    // placement copied into the window next.
    if (adjust)
        adjust(*accounts, options);
    // The writer takes the window's placement from the window: here the one the settings hold.
    window.TopValue = options.MainTop;
    window.LeftValue = options.MainLeft;
    window.WidthValue = options.MainWidth;
    window.HeightValue = options.MainHeight;

    SaveIniFile(ini);
    WriteKillFile(File(KillFileName), kill, fatal);
}

std::vector<std::string> PreparedHome::LogTexts(const std::string& logName) const {
    std::vector<std::string> texts;
    std::istringstream lines(ReadBytes(File(logName)));
    std::string line;
    while (std::getline(lines, line)) {
        // The logs end lines with CR LF; getline keeps the CR, and it is dropped here so a text
        // compares equal to a plain string.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first tab splits: "stamp\tMessage 1 marked" gives "Message 1 marked". A line
        // with no tab is kept whole.
        const auto tab = line.find('\t');
        texts.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return texts;
}

// Compares whole texts, so a text that merely contains the wanted one does not count.
bool PreparedHome::Logged(const std::string& logName, const std::string& text) const {
    const auto texts = LogTexts(logName);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> SubjectsOnServer(int port, const std::string& user, const std::string& password) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    // Also stops waiting when the connection drops, so a closed server yields an empty or partial
    // line that fails the checks below.
    auto readLine = [&] {
        WaitUntil(
            [&] { return socket.canReadLine() || socket.state() == QAbstractSocket::UnconnectedState; });
        return socket.readLine().trimmed().toStdString();
    };
    auto command = [&](const std::string& text) {
        socket.write(QByteArray::fromStdString(text + "\r\n"));
        return readLine();
    };
    std::vector<std::string> subjects;
    // Each of the greeting, USER and PASS must start with +OK; any other answer returns one marker
    // entry, which a test's expected subject list will not equal.
    if (readLine().rfind("+OK", 0) != 0 || command("USER " + user).rfind("+OK", 0) != 0 ||
        command("PASS " + password).rfind("+OK", 0) != 0)
        return {"(log in failed)"};
    const std::string stat = command("STAT");
    // A STAT answer of "+OK 2 320" leaves "2 320" after the first four characters, and stoi reads
    // 2.
    const int count = std::stoi(stat.substr(4));
    for (int k = 1; k <= count; ++k) {
        // TOP with 0 body lines returns only the headers; the +OK status line that command reads
        // is dropped, and the loop below reads up to the lone "." that ends the listing.
        command("TOP " + std::to_string(k) + " 0");
        for (std::string line = readLine(); line != "."; line = readLine())
            if (line.rfind("Subject: ", 0) == 0)
                subjects.push_back(line.substr(9));
    }
    command("QUIT");
    return subjects;
}

} // namespace pelnor::test
