#include "config/IniFile.h"
#include "config/ParseString.h"
#include "config/Scrambler.h"
#include "config/StoredFile.h"
#include "config/ValueConversions.h"

#include <utility>

namespace pelnor {

namespace {

constexpr int WindowPlacementLimit = 40000; // twips; larger stored positions are ignored
constexpr int LegacyBaseWidth = 9600;
constexpr int LegacyBaseHeight = 4800;
constexpr int MaxAliases = 20;
constexpr int ReadableColumnWidths = 15;

int Number(const std::string& value) {
    return static_cast<int>(StrictNumber(value));
}
int Lenient(const std::string& value) {
    return static_cast<int>(LenientNumber(value));
}
int LenientByteCount(const std::string& value) {
    return static_cast<int>(LenientNumber(value, Int32Min, Int32Max));
}

// Moving or sizing the window is a courtesy; its failure does not stop reading.
template <typename Action> void Quietly(Action&& action) {
    try {
        action();
    } catch (...) {
    }
}

class IniReader {
public:
    explicit IniReader(IniFileContext& ini) : ini_(ini), options_(ini.Options), kill_(ini.Kill) {}

    void Run() {
        Reset();
        const std::string key = ScramblerKey();
        for (const std::string& line : ReadStoredLines(ini_.Path))
            ReadLine(line, key);
        if (ini_.SetDynamicMenus)
            ini_.SetDynamicMenus();
    }

private:
    void Reset() {
        options_.ActiveAccountName.clear();
        options_.LegacyColumnWidthCount = 0;
        options_.MainWidth = 9600;
        options_.MainHeight = 4800;
        options_.ShowToolbar = 1;
        options_.AutoScroll = 1;
        for (int slot = 0; slot <= MaxAccounts; ++slot) {
            AccountSettings& account = ini_.Accounts[static_cast<std::size_t>(slot)];
            ResetAccountOptions(account);
            // Written only when not the default, so a renumbered slot must not keep another account's port.
            account.Port = DefaultPop3Port;
            if (slot > 0)
                account.Name.clear();
        }
    }

    AccountSettings& Current() { return ini_.Accounts[static_cast<std::size_t>(position_)]; }

    AccountSettings& OpenNextSlot() {
        if (position_ >= MaxAccounts)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                               ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange) +
                                   ": more than 20 accounts");
        ++position_;
        options_.AccountsExist = true;
        return Current();
    }

    void NoteActive(const std::string& name) {
        if (options_.ActiveAccountName == name)
            options_.ActiveAccount = position_;
    }

    void PlaceEdge(const std::string& value, int& stored, void (MainWindowFrame::*move)(int)) {
        const auto twips = static_cast<int>(StrictNumber(value, Int32Min, Int32Max));
        if (twips >= WindowPlacementLimit)
            return;
        if (ini_.Window.State() == WindowState::Minimised)
            stored = twips;
        else
            Quietly([&] { (ini_.Window.*move)(twips); });
    }

    void ReadLine(const std::string& line, const std::string& scramblerKey);
    bool ReadGlobalLine(const std::string& head, const std::string& key, const std::string& value);
    bool ReadAccountLine(const std::string& head, const std::string& key, const std::string& value,
                         const std::string& scramblerKey);
    void ReadTabOption(const std::string& head, const std::string& key, const std::string& value);
    void ReadLegacyLine(const std::string& head, const std::string& key, const std::string& value);
    void ReadColumnWidths(const std::string& value);

    IniFileContext& ini_;
    GlobalOptions& options_;
    KillRules& kill_;
    int position_ = 0;
    int aliasCount_ = 0;
    std::string lastName_, lastServer_, lastLogin_, lastPassword_;
};

void IniReader::ReadLine(const std::string& line, const std::string& scramblerKey) {
    const std::string key = UpperAscii(ParseString(line, '=', 1));
    const std::string value = ParseString(line, '=', 2);
    const std::string head = UpperAscii(line.substr(0, 4));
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
        PlaceEdge(value, options_.MainTop, &MainWindowFrame::MoveTop);
    } else if (head == "LEFT") {
        PlaceEdge(value, options_.MainLeft, &MainWindowFrame::MoveLeft);
    } else if (head == "WIDT") {
        options_.MainWidth = Number(value);
        Quietly([&] { ini_.Window.SetWidthQuietly(options_.MainWidth); });
    } else if (head == "HEIG") {
        options_.MainHeight = Number(value);
        Quietly([&] { ini_.Window.SetHeightQuietly(options_.MainHeight); });
    } else if (head == "WINS") {
        const int state = Number(value);
        if (state >= WindowState::Normal && state <= WindowState::Maximised)
            Quietly([&] { ini_.Window.SetState(state); });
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
        if (aliasCount_ >= MaxAliases)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                               ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange) +
                                   ": more than 20 aliases");
        AliasPair& alias = options_.Aliases[static_cast<std::size_t>(++aliasCount_)];
        alias.From = TrimBlanks(ParseString(value, ',', 1));
        alias.To = TrimBlanks(ParseString(value, ',', 2));
    } else if (head == "OPTL") {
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
    } else if (head == "OPTB") {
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
        OpenNextSlot().Name = value;
        NoteActive(value);
        lastName_ = value;
    } else if (head == "SERV") {
        Current().Server = lastServer_ = value;
    } else if (head == "LOGI") {
        Current().Login = lastLogin_ = value;
    } else if (head == "EPAS") {
        Current().Password = lastPassword_ = UnscrambledPassword(value, scramblerKey);
    } else if (head == "ACOP") {
        Current().OptionsTab = Number(value);
    } else {
        return false;
    }
    return true;
}

void IniReader::ReadTabOption(const std::string& head, const std::string& key, const std::string& value) {
    AccountSettings& account = Current();
    if (head == "TABC") {
        if (key.size() > 11 && key.compare(0, 11, "TABCOLWIDTH") == 0)
            ReadColumnWidths(value);
    } else if (head == "TABS") {
        if (key == "TABSTARTPROGRAM")
            account.StartProgram = Number(value);
        else if (key == "TABSTARTPROGRAMNAME")
            account.StartProgramName = value;
        else if (key == "TABSTARTPROGRAMDIRECTORY")
            account.StartProgramDirectory = value;
        else if (key == "TABSIZESRETRIEVAL")
            account.RetrieveSizes = Number(value);
        else if (key == "TABSMTPENVELOPERETRIEVAL")
            account.RetrieveEnvelopes = Number(value);
        else if (key == "TABSAVINGDIRECTORY")
            account.SavingDirectory = value;
        else if (key == "TABSAVINGFILENAME")
            account.SavingFileName = value;
        else if (key == "TABSERVERSUPPORTSENV")
            account.SupportsEnv = TrueTest(value);
        else if (key == "TABSERVERSUPPORTSTOP0")
            account.SupportsTop0 = TrueTest(value);
        else if (key == "TABSERVERPORT")
            account.Port = static_cast<int>(StrictNumber(value, 1, 65535));
    } else if (head == "TABA") {
        if (key == "TABAUTOSAVEFILENAMES")
            account.AutoFileNames = Number(value);
        else if (key == "TABAPPLYACCEPTTOHEADERS")
            account.AcceptOnHeaders = Number(value);
        else if (key == "TABAPPLYACCEPTTOENVELOPE")
            account.AcceptOnEnvelope = Number(value);
    } else if (head == "TABE") {
        if (key == "TABENABLEMAILER")
            account.SendKeys = Number(value);
    } else if (head == "TABM") {
        if (key == "TABMAILERNAME")
            account.MailerTitle = value;
    } else if (head == "TABK") {
        if (key == "TABKEYALT")
            account.KeyAlt = Number(value);
        else if (key == "TABKEYCTRL")
            account.KeyCtrl = Number(value);
        else if (key == "TABKEYS")
            account.Keys = value;
    } else if (head == "TABH") {
        if (key == "TABHEADERRETRIEVAL")
            account.RetrieveHeaders = Number(value);
    } else if (head == "TABD") {
        static const std::pair<const char*, bool AccountSettings::*> Columns[] = {
            {"TABDISPLAYDATEFIELD", &AccountSettings::ShowDate},
            {"TABDISPLAYTIMEFIELD", &AccountSettings::ShowTime},
            {"TABDISPLAYTOFIELD", &AccountSettings::ShowTo},
            {"TABDISPLAYENVTOFIELD", &AccountSettings::ShowEnvTo},
            {"TABDISPLAYFROMFIELD", &AccountSettings::ShowFrom},
            {"TABDISPLAYENVFROMFIELD", &AccountSettings::ShowEnvFrom},
            {"TABDISPLAYSUBJECTFIELD", &AccountSettings::ShowSubject},
        };
        for (const auto& [name, field] : Columns)
            if (key == name)
                account.*field = FlagText(value);
    } else if (head == "TABW") {
        if (key == "TABWAIT")
            account.WaitBeforeKeys = Number(value);
        else if (key == "TABWAITTIME")
            account.WaitSeconds = Number(value);
    }
}

// Up to 15 widths; a missing, zero or negative width leaves its entry alone, and
// the count ends at the last positive one.
void IniReader::ReadColumnWidths(const std::string& value) {
    AccountSettings& account = Current();
    for (int p = 1; p <= ReadableColumnWidths; ++p) {
        const int width = Lenient(ParseString(value, ',', p));
        if (width > 0) {
            account.ColumnWidths[static_cast<std::size_t>(p - 1)] = width;
            account.ColumnCount = p;
        }
    }
}

// Keys of earlier versions: read, never written.
void IniReader::ReadLegacyLine(const std::string& head, const std::string& key, const std::string& value) {
    if (head == "PASS") {
        Current().Password = lastPassword_ = value;
    } else if (head == "*ENV") {
        Current().SupportsEnv = LenientNumber(value.substr(0, 1)) != 0;
    } else if (head == "AUTO") {
        Current().AutoFileNames = Number(value);
    } else if (head == "USER") {
        // A second login on the last account's server.
        AccountSettings& account = OpenNextSlot();
        account.Name = lastName_ + " : " + value;
        account.Server = lastServer_;
        account.Login = value + "+" + lastLogin_;
        account.Password = lastPassword_;
        NoteActive(account.Name);
    } else if (head == "COLW") {
        if (key.size() > 8 && key.compare(0, 8, "COLWIDTH") == 0) {
            std::int64_t n = -1;
            try {
                n = LenientNumber(key.substr(8), Int32Min, Int32Max);
            } catch (const RuntimeError&) {
                // a number of any size outside 0 to 10 is ignored
            }
            if (n >= 0 && n < static_cast<std::int64_t>(options_.LegacyColumnWidths.size())) {
                options_.LegacyColumnWidths[static_cast<std::size_t>(n)] = Number(value);
                options_.LegacyColumnWidthCount = static_cast<int>(n) + 1;
            }
        }
    } else if (head == "EXWI") {
        const int extra = Number(value);
        Quietly([&] { ini_.Window.SetWidthQuietly(LegacyBaseWidth + extra); });
    } else if (head == "EXHE") {
        const int extra = Number(value);
        Quietly([&] { ini_.Window.SetHeightQuietly(LegacyBaseHeight + extra); });
    }
}

} // namespace

void ReadIniFile(IniFileContext& ini) {
    Trapped(ini.Fatal, "frmMain", "ReadIniFile", [&] { IniReader(ini).Run(); });
}

} // namespace pelnor
