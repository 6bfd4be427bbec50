/*
 * Reads pelnor.ini one line at a time into the global options, the kill rules, the account table
 * and the main window. ReadLine splits each line at '=' into an uppercased key and a raw value. It
 * picks a handler by the line's first four characters, uppercased: global lines, then account
 * lines, then lines starting with TAB, with anything else going to the legacy reader. Several keys
 * share a four-letter head, so inside such a head the full key decides. ReadIniFile runs the whole
 * reader inside Trapped with the fatal report.
 */
#include "config/IniReader.h"
#include "config/Scrambler.h"
#include "config/StoredFile.h"
#include "text/Text8Bit.h"

namespace pelnor {

namespace ini_detail {

void IniReader::ReadLine(const std::string& line, const std::string& scramblerKey) {
    const std::string key = UpperAscii(ParseString(line, '=', 1));
    const std::string value = ParseString(line, '=', 2);
    const std::string head = UpperAscii(line.substr(0, 4));
    // A handler that returns true has claimed the line. Only unclaimed lines fall through, to the
    // tab reader when the head begins with TAB and otherwise to the legacy reader.
    if (ReadGlobalLine(head, key, value))
        return;
    if (ReadAccountLine(head, key, value, scramblerKey))
        return;
    if (head.compare(0, 3, "TAB") == 0)
        ReadTabOption(head, key, value);
    else
        ReadLegacyLine(head, key, value);
}

bool IniReader::ReadGlobalLine(const std::string& head, const std::string& key, const std::string& value) {
    if (head == "VERS") {
        options_.FileVersion = value;
    } else if (head == "FTOP") {
        // The value goes with the option to fill and the window member that moves that edge.
        PlaceEdge(value, options_.MainTop, &MainWindowFrame::MoveTop);
    } else if (head == "LEFT") {
        PlaceEdge(value, options_.MainLeft, &MainWindowFrame::MoveLeft);
    } else if (head == "WIDT") {
        options_.MainWidth = Number(value);
        // The width is stored in the options before the window call, so it is kept even if that
        // call is wrapped or fails quietly.
        Quietly([&] { ini_.Window.SetWidthQuietly(options_.MainWidth); });
    } else if (head == "HEIG") {
        options_.MainHeight = Number(value);
        Quietly([&] { ini_.Window.SetHeightQuietly(options_.MainHeight); });
    } else if (head == "WINS") {
        const int state = Number(value);
        // A state outside Normal to Maximised is ignored and the window keeps its state. The state
        // is not stored in the options here.
        if (state >= static_cast<int>(WindowState::Normal) &&
            state <= static_cast<int>(WindowState::Maximised))
            Quietly([&] { ini_.Window.SetState(static_cast<WindowState>(state)); });
    } else if (head == "MTOP") {
        options_.DisplayTop = Number(value);
    } else if (head == "MLEF") {
        options_.DisplayLeft = Number(value);
    } else if (head == "MHEI") {
        options_.DisplayHeight = Number(value);
    } else if (head == "MWID") {
        options_.DisplayWidth = Number(value);
    } else if (head == "MFSE") {
        options_.FontSelected = FlagText(value);
    } else if (head == "MFNA") {
        options_.FontName = value;
    } else if (head == "MFSI") {
        options_.FontSize = Number(value);
    } else if (head == "MFBO") {
        options_.FontBold = Number(value);
    } else if (head == "MFIT") {
        options_.FontItalic = Number(value);
    } else if (head == "MDIR") {
        options_.SaveDirectory = value;
    } else if (head == "MFIL") {
        options_.SaveFileName = value;
    } else if (head == "MAIL") {
        kill_.MailKillTab = Number(value);
    } else if (head == "ALIA") {
        // With the pre-increment below, the first alias goes to index 1 and index 0 is never
        // filled here. The next ALIAS line after aliasCount_ reaches MaxAliases throws, which ends
        // the reading through the fatal report.
        if (aliasCount_ >= MaxAliases)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                               ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange) +
                                   ": more than 20 aliases");
        AliasPair& alias = options_.Aliases[static_cast<std::size_t>(++aliasCount_)];
        // The first and second comma-separated fields of the value, with blanks trimmed, become
        // From and To.
        alias.From = TrimBlanks(ParseString(value, ',', 1));
        alias.To = TrimBlanks(ParseString(value, ',', 2));
    } else if (head == "OPTL") {
        // A head with sub-keys claims the line even when the key is unknown. Such a line is then
        // ignored rather than passed on to the legacy reader.
        if (key == "OPTLOGFILE")
            options_.LogFileMode = Lenient(value);
        else if (key == "OPTLOGGINGLEVEL")
            options_.LoggingLevel = Lenient(value);
    } else if (head == "OPTD") {
        if (key == "OPTDOUBLECLICK")
            options_.DoubleClickAction = Lenient(value);
        else if (key == "OPTDISPLAYTOOLBAR")
            options_.ShowToolbar = Lenient(value);
    } else if (head == "PART") {
        options_.PartMessageLines = Lenient(value);
    } else if (head == "OPTP") {
        options_.PartMessageWithHeaders = Lenient(value);
    } else if (head == "OPTO") {
        options_.AlwaysOnTop = Lenient(value);
    } else if (head == "OPTM") {
        if (key == "OPTMAILKILL")
            kill_.OptMailKill = Lenient(value);
    } else if (head == "OPTK") {
        if (key == "OPTKILLSIZE")
            kill_.OptKillSize = Lenient(value);
        else if (key == "OPTKILLSIZEEXACT")
            kill_.OptKillSizeExact = Lenient(value);
        else if (key == "OPTKILLUNKNOWN")
            kill_.OptKillUnknown = Lenient(value);
        else if (key == "OPTKEYRINGPASSWORDS")
            options_.KeyringPasswords = Lenient(value);
    } else if (head == "OPTB") {
        // Any OPTB key other than OPTBYTESKILL is taken as the exact-size byte count.
        if (key == "OPTBYTESKILL")
            kill_.OptBytesKill = LenientByteCount(value);
        else
            kill_.OptBytesKillExact = LenientByteCount(value);
    } else if (head == "OPTG") {
        options_.GlobalOptionsTab = Lenient(value);
    } else if (head == "OPTA") {
        if (key == "OPTACCOUNTTABS")
            options_.MultiRowTabs = Lenient(value);
        else if (key == "OPTAUTORESIZECOLUMNS")
            options_.AutoResizeColumns = Lenient(value);
        else if (key == "OPTAUTOSCROLL")
            options_.AutoScroll = Lenient(value);
    } else if (head == "OPTR") {
        if (key == "OPTREPLYTIMEOUT")
            options_.ReplyTimeout = Lenient(value);
        else if (key == "OPTREADABLEVIEW")
            options_.ReadableView = Lenient(value);
    } else if (head == "ACAC") {
        options_.ActiveAccountName = value;
    } else {
        return false;
    }
    return true;
}

bool IniReader::ReadAccountLine(const std::string& head, const std::string&, const std::string& value,
                                const std::string& scramblerKey) {
    if (head == "ACCO") {
        // An ACCOUNT line opens the next slot. The SERV, LOGI, EPAS, KEYR and ACOP lines after it
        // fill that slot through Current(), so they only take effect after their Account line.
        OpenNextSlot().Name = value;
        NoteActive(value);
        lastName_ = value;
    } else if (head == "SERV") {
        Current().Server = lastServer_ = value;
    } else if (head == "LOGI") {
        Current().Login = lastLogin_ = value;
    } else if (head == "EPAS") {
        // The password is unscrambled with the key the caller passes in. Like server and login, it
        // is also remembered in its last* field.
        Current().Password = lastPassword_ = UnscrambledPassword(value, scramblerKey);
    } else if (head == "KEYR") {
        Current().PasswordInKeyring = TrueTest(value);
    } else if (head == "ACOP") {
        Current().OptionsTab = Number(value);
    } else {
        return false;
    }
    return true;
}

} // namespace ini_detail

void ReadIniFile(IniFileContext& ini) {
    // Anything the reader throws, including the alias limit, goes to Trapped with the place names
    // that the fatal report shows.
    Trapped(ini.Fatal, "frmMain", "ReadIniFile", [&] { ini_detail::IniReader(ini).Run(); });
}

} // namespace pelnor
