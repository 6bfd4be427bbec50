#pragma once
// The pelnor.ini reader's state while it reads one file; used only by the
// IniFileRead*.cpp files.

#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "config/StoredFile.h"
#include "config/ValueConversions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace pelnor::ini_detail {

constexpr int WindowPlacementLimit = 40000; // twips; larger stored positions are ignored
constexpr int LegacyBaseWidth = 9600;
constexpr int LegacyBaseHeight = 4800;
constexpr int MaxAliases = 20;
constexpr int ReadableColumnWidths = 15;

inline int Number(const std::string& value) {
    return static_cast<int>(StrictNumber(value));
}
inline int Lenient(const std::string& value) {
    return static_cast<int>(LenientNumber(value));
}
inline int LenientByteCount(const std::string& value) {
    return static_cast<int>(LenientNumber(value, Int32Min, Int32Max));
}

// Moving or sizing the window is a courtesy; its failure does not stop reading.
template <typename Action> void Quietly(Action&& action) {
    try {
        action();
    } catch (...) {
    }
}

// The lines of the text the writer kept in memory (CR LF ended).
inline std::vector<std::string> MemoryLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class IniReader {
public:
    explicit IniReader(IniFileContext& ini) : ini_(ini), options_(ini.Options), kill_(ini.Kill) {}

    void Run() {
        Reset();
        const std::string key = ScramblerKey();
        for (const std::string& line :
             ini_.InMemory ? MemoryLines(ini_.MemoryText) : ReadStoredLines(ini_.Path))
            ReadLine(line, key);
        CloseGaps();
        ini_.Tabs.SetDynamicMenus();
    }

private:
    void Reset() {
        options_.ActiveAccountName.clear();
        options_.LegacyColumnWidthCount = 0;
        options_.MainWidth = 9600;
        options_.MainHeight = 4800;
        options_.ShowToolbar = 1;
        options_.AutoScroll = 1;
        options_.ReadableView = 1;
        options_.KeyringPasswords = 1;
        for (int slot = 0; slot <= MaxAccounts; ++slot) {
            AccountSettings& account = ini_.Accounts[static_cast<std::size_t>(slot)];
            ResetAccountOptions(account);
            // Written only when not the default, so a renumbered slot must not keep another
            // account's port, pipelining, security or trusted certificate.
            account.Port = DefaultPop3Port;
            account.SupportsPipelining = false;
            account.Security = 0;
            account.Fingerprint.clear();
            account.LogIn = 0;
            account.OAuth = {};
            account.PasswordInKeyring = false;
            // Read again, the accounts may take other slots: each finds its entry anew.
            account.Keyring = {};
            if (slot > 0)
                account.Name.clear();
        }
    }

    // A blank "Account=" line opens a slot that stays free. The accounts after it
    // move down, so that tab k, which shows the k-th account, shows slot k again.
    void CloseGaps() {
        AccountTable& table = ini_.Accounts;
        std::array<int, MaxAccounts + 1> movedTo{};
        int next = 1;
        for (bool inUse : {true, false})
            for (int slot = 1; slot <= MaxAccounts; ++slot)
                if (table[static_cast<std::size_t>(slot)].InUse() == inUse)
                    movedTo[static_cast<std::size_t>(slot)] = next++;
        std::stable_partition(table.begin() + 1, table.end(),
                              [](const AccountSettings& account) { return account.InUse(); });
        if (options_.ActiveAccount >= 1 && options_.ActiveAccount <= MaxAccounts)
            options_.ActiveAccount = movedTo[static_cast<std::size_t>(options_.ActiveAccount)];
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
        // Kept in the options also when the window moves: a file written while
        // the window was minimised says WinState after the placement, and its
        // placement must come back in the next file written while minimised.
        stored = twips;
        if (ini_.Window.State() != WindowState::Minimised)
            Quietly([&] { (ini_.Window.*move)(twips); });
    }

    void ReadLine(const std::string& line, const std::string& scramblerKey);
    bool ReadGlobalLine(const std::string& head, const std::string& key, const std::string& value);
    bool ReadAccountLine(const std::string& head, const std::string& key, const std::string& value,
                         const std::string& scramblerKey);
    void ReadTabOption(const std::string& head, const std::string& key, const std::string& value);
    void ReadLegacyLine(const std::string& head, const std::string& key, const std::string& value);
    void ReadColumnWidths(const std::string& value);
    void ReadOAuthOption(const std::string& key, const std::string& value, OAuthSettings& oauth);

    IniFileContext& ini_;
    GlobalOptions& options_;
    KillRules& kill_;
    int position_ = 0;
    int aliasCount_ = 0;
    std::string lastName_, lastServer_, lastLogin_, lastPassword_;
};

} // namespace pelnor::ini_detail
