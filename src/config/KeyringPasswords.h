#pragma once
// Passwords in the desktop's keyring. With the option on, a password moves from
// pelnor.ini into the keyring the first time the settings are saved, and moves
// with its account (renamed, another server or login) or goes with it (deleted).
// A keyring that is locked or does not answer never costs a password: what
// cannot go into it stays in the file, with a log line and a note on the status
// line; what cannot be read from it stays there, untouched, until it can.

#include "config/IniFile.h"
#include "logs/Logger.h"
#include "platform/SecretStore.h"
#include "views/SessionView.h"

#include <set>
#include <string>

namespace pelnor {

class KeyringPasswords final : public IniPasswordKeeper {
public:
    KeyringPasswords(SecretStore& store, Logger& log, SessionView& view)
        : store_(store), log_(log), view_(view) {}

    // The keyring's entry of an account.
    static SecretKey KeyOf(const AccountSettings& account);

    // Reads the password of an account kept in the keyring and not read yet into
    // its Password. Done also when there was nothing to read.
    SecretStatus Load(AccountSettings& account);
    // Load for every account, before their passwords are shown.
    void LoadAll(AccountTable& accounts);

    void BeforeSave(AccountTable& accounts, const GlobalOptions& options) override;

private:
    void Keep(AccountSettings& account);
    void Release(AccountSettings& account, const std::string& why);
    void FellBack(const AccountSettings& account, const SecretReply& reply);

    SecretStore& store_;
    Logger& log_;
    SessionView& view_;
    std::set<std::string> reported_; // accounts whose fall-back was logged in this run
    bool noteShown_ = false;
};

// What a keyring's answer means, for the log: "is locked", "does not answer" ...
std::string KeyringStatusText(const SecretReply& reply);

} // namespace pelnor
