// The account option keys and the keys of earlier versions.
#include "config/AccountSecurity.h"
#include "config/IniReader.h"
#include "text/Text8Bit.h"
#include "views/GridView.h"

#include <utility>

namespace pelnor::ini_detail {

namespace {

// A column name the grid sorts by; anything else (and "Msg") is the server's order.
std::string SortColumnValue(const std::string& value) {
    // The match is exact and case-sensitive, so a known name in other capitals also falls back to
    // the server's order; so does the one known name tied to GridColumn::Number.
    for (const SortableColumn& known : SortableColumns)
        if (value == known.Name && known.Column != GridColumn::Number)
            return value;
    // An empty column makes TABSORTDESCENDING read as false and stops the writer from writing
    // either sort key. That is why the writer puts TabSortColumn before TabSortDescending.
    return "";
}

} // namespace

// Dispatch is by head first and then by the whole key. The keys are compared in capitals while the
// writer writes them in mixed case, so they match only once the caller has upper-cased them.
// Unknown keys under a known head are dropped, except under TABS, where they go on to the OAuth
// keys.
void IniReader::ReadTabOption(const std::string& head, const std::string& key, const std::string& value) {
    // Current() is the slot at position_, which starts at 0. Tab options that come before any
    // account line therefore land in slot 0.
    AccountSettings& account = Current();
    if (head == "TABC") {
        // The size check demands a suffix after the prefix: the writer's "TabColWidths" passes,
        // while a bare "TABCOLWIDTH" is ignored.
        if (key.size() > 11 && key.compare(0, 11, "TABCOLWIDTH") == 0)
            ReadColumnWidths(value);
        else if (key == "TABCHECKINBACKGROUND")
            account.IncludeInChecks = TrueTest(value);
        else if (key == "TABCHECKKILLRULES")
            account.KillDuringChecks = TrueTest(value);
        else if (key == "TABCHECKDELETEKILLED")
            account.DeleteKilledDuringChecks = TrueTest(value);
    } else if (head == "TABS") {
        // These keys are read as they come; each assignment overwrites, so the last line for a key
        // wins.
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
        else if (key == "TABSERVERPIPELINING")
            account.SupportsPipelining = TrueTest(value);
        else if (key == "TABSERVERSECURITY")
            account.Security =
                static_cast<int>(StrictNumber(value, AccountSecurity::None, AccountSecurity::Tls));
        else if (key == "TABSERVERFINGERPRINT")
            account.Fingerprint = value;
        else if (key == "TABSORTCOLUMN")
            account.SortColumn = SortColumnValue(value);
        else if (key == "TABSORTDESCENDING")
            account.SortDescending = !account.SortColumn.empty() && TrueTest(value); // no column: no order
        else if (key == "TABSERVERLOGIN")
            account.LogIn =
                static_cast<int>(StrictNumber(value, AccountLogIn::Password, AccountLogIn::OAuth2));
        else
            ReadOAuthOption(key, value, account.OAuth);
    } else if (head == "TABA") {
        // Each of these is a plain integer through Number, with no range of its own.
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
        // A table of member pointers maps each display key to its bool field, so one loop serves
        // all seven columns.
        static const std::pair<const char*, bool AccountSettings::*> Columns[] = {
            {"TABDISPLAYDATEFIELD", &AccountSettings::ShowDate},
            {"TABDISPLAYTIMEFIELD", &AccountSettings::ShowTime},
            {"TABDISPLAYTOFIELD", &AccountSettings::ShowTo},
            {"TABDISPLAYENVTOFIELD", &AccountSettings::ShowEnvTo},
            {"TABDISPLAYFROMFIELD", &AccountSettings::ShowFrom},
            {"TABDISPLAYENVFROMFIELD", &AccountSettings::ShowEnvFrom},
            {"TABDISPLAYSUBJECTFIELD", &AccountSettings::ShowSubject},
        };
        // The loop does not stop at a match; the names are distinct, so at most one field is set.
        for (const auto& [name, field] : Columns)
            if (key == name)
                account.*field = FlagText(value);
    } else if (head == "TABW") {
        // TABWAIT and TABWAITTIME share a head and are kept apart only by the exact comparison.
        if (key == "TABWAIT")
            account.WaitBeforeKeys = Number(value);
        else if (key == "TABWAITTIME")
            account.WaitSeconds = Number(value);
    }
}

// This is reached for every TABS key the chain above does not know. A key missing from this table
// is dropped, and values are stored as they are, without trimming.
void IniReader::ReadOAuthOption(const std::string& key, const std::string& value, OAuthSettings& oauth) {
    static const std::pair<const char*, std::string OAuthSettings::*> Keys[] = {
        {"TABSERVERTOKENCOMMAND", &OAuthSettings::TokenCommand},
        {"TABSERVEROAUTHPROVIDER", &OAuthSettings::Provider},
        {"TABSERVEROAUTHAUTHORIZEURL", &OAuthSettings::AuthorizeUrl},
        {"TABSERVEROAUTHTOKENURL", &OAuthSettings::TokenUrl},
        {"TABSERVEROAUTHSCOPE", &OAuthSettings::Scope},
        {"TABSERVEROAUTHCLIENTID", &OAuthSettings::ClientId},
        {"TABSERVEROAUTHCLIENTSECRET", &OAuthSettings::ClientSecret},
    };
    // Each name is distinct, so at most one field is set per line.
    for (const auto& [name, field] : Keys)
        if (key == name)
            oauth.*field = value;
}

// Up to 15 widths; a missing, zero or negative width leaves its entry alone, and
// the count ends at the last positive one.
void IniReader::ReadColumnWidths(const std::string& value) {
    // The widths go to the account read most recently. The count is only raised here, never
    // lowered, so a value with no positive width leaves the count as it was.
    AccountSettings& account = Current();
    // Example: "100,0,80" sets entries 0 and 2 to 100 and 80, leaves entry 1 as it was, and ends
    // with a count of 3.
    for (int p = 1; p <= ReadableColumnWidths; ++p) {
        const int width = Lenient(ParseString(value, ',', p));
        if (width > 0) {
            // Positions are 1-based and the array is 0-based, hence p - 1.
            account.ColumnWidths[static_cast<std::size_t>(p - 1)] = width;
            account.ColumnCount = p;
        }
    }
}

// Keys of earlier versions: read, never written.
void IniReader::ReadLegacyLine(const std::string& head, const std::string& key, const std::string& value) {
    if (head == "PASS") {
        // The password is also kept for any USER line that follows, which copies it to the next
        // slot.
        Current().Password = lastPassword_ = value;
    } else if (head == "*ENV") {
        // Only the first character counts: "1" or "1abc" turns ENV on and "0" turns it off.
        Current().SupportsEnv = LenientNumber(value.substr(0, 1)) != 0;
    } else if (head == "AUTO") {
        Current().AutoFileNames = Number(value);
    } else if (head == "USER") {
        // A second login on the last account's server.
        AccountSettings& account = OpenNextSlot();
        // Example: with a last name of "Home", a last login of "alice" and a value of "bob", the
        // new slot is named "Home : bob" with the login "bob+alice". OpenNextSlot throws once all
        // slots are taken, so nothing is set then.
        account.Name = lastName_ + " : " + value;
        account.Server = lastServer_;
        account.Login = value + "+" + lastLogin_;
        account.Password = lastPassword_;
        // The derived name can be the active account's name, and in that case this slot becomes
        // active.
        NoteActive(account.Name);
    } else if (head == "COLW") {
        // The digits after "COLWIDTH" give the 0-based index of the width.
        if (key.size() > 8 && key.compare(0, 8, "COLWIDTH") == 0) {
            // n stays -1 when parsing throws, so the bounds check below skips that line.
            std::int64_t n = -1;
            try {
                n = LenientNumber(key.substr(8), Int32Min, Int32Max);
            } catch (const RuntimeError&) {
                // a number of any size outside 0 to 10 is ignored
            }
            if (n >= 0 && n < static_cast<std::int64_t>(options_.LegacyColumnWidths.size())) {
                options_.LegacyColumnWidths[static_cast<std::size_t>(n)] = Number(value);
                // The count follows the last line read, not the highest index: COLWIDTH5 and then
                // COLWIDTH2 leave a count of 3.
                options_.LegacyColumnWidthCount = static_cast<int>(n) + 1;
            }
        }
    } else if (head == "EXWI") {
        const int extra = Number(value);
        // The stored value is an extra size added to a base. For example, 1200 gives a width of
        // 9600 + 1200 = 10800. A failure to resize is swallowed.
        Quietly([&] { ini_.Window.SetWidthQuietly(LegacyBaseWidth + extra); });
    } else if (head == "EXHE") {
        const int extra = Number(value);
        // This works the same way on the base height of 4800.
        Quietly([&] { ini_.Window.SetHeightQuietly(LegacyBaseHeight + extra); });
    }
}

} // namespace pelnor::ini_detail
