#include "config/KeyringPasswords.h"

namespace pelnor {

std::string KeyringStatusText(const SecretReply& reply) {
    std::string text;
    switch (reply.Status) {
    case SecretStatus::Done:
        return "answered";
    case SecretStatus::NotFound:
        text = "holds no password for it";
        break;
    case SecretStatus::Locked:
        text = "is locked";
        break;
    case SecretStatus::Unavailable:
        text = "does not answer";
        break;
    }
    // The keyring's own words, which never hold a secret.
    return reply.Reason.empty() ? text : text + " (" + reply.Reason + ")";
}

SecretKey KeyringPasswords::KeyOf(const AccountSettings& account) {
    return {account.Name, account.Server, account.Login, SecretKind::Password};
}

SecretStatus KeyringPasswords::Load(AccountSettings& account) {
    if (!account.PasswordInKeyring || account.Keyring.Present || !account.InUse())
        return SecretStatus::Done;
    const SecretKey key = KeyOf(account);
    // Known even when unread, so that a deleted account's entry can still go.
    account.Keyring.Key = key;
    const SecretReply reply = store_.Read(key);
    if (reply.Status != SecretStatus::Done) {
        log_.SessionLog(1, "The password of account '" + account.Name +
                               "' could not be read: the desktop's keyring " + KeyringStatusText(reply));
        return reply.Status;
    }
    account.Password = reply.Secret;
    account.Keyring = {true, key, reply.Secret};
    return SecretStatus::Done;
}

void KeyringPasswords::LoadAll(AccountTable& accounts) {
    for (AccountSettings& account : accounts)
        Load(account);
}

void KeyringPasswords::BeforeSave(AccountTable& accounts, const GlobalOptions& options) {
    for (std::size_t slot = 1; slot < accounts.size(); ++slot) {
        AccountSettings& account = accounts[slot];
        if (!account.InUse()) {
            // A deleted account's entry goes with it; the freed slot keeps no mark.
            if (!account.Keyring.Key.Account.empty())
                Release(account, "deleted account '" + account.Keyring.Key.Account + "'");
            account.Keyring = {};
            account.PasswordInKeyring = false;
            continue;
        }
        // Not read from the keyring (locked, or not answering): it stays there as it is.
        if (account.PasswordInKeyring && !account.Keyring.Present)
            continue;
        if (options.KeyringPasswords == 1 && !account.Password.empty()) {
            Keep(account);
        } else {
            // The option is off, or the account has no password any more: the
            // password (if any) is written to the file, and the entry goes.
            if (account.Keyring.Present)
                Release(account, "account '" + account.Name + "'");
            account.PasswordInKeyring = false;
        }
    }
}

void KeyringPasswords::Keep(AccountSettings& account) {
    const SecretKey key = KeyOf(account);
    KeyringEntry& entry = account.Keyring;
    if (entry.Present && entry.Key == key && entry.Secret == account.Password) {
        account.PasswordInKeyring = true;
        return;
    }
    const SecretReply written = store_.Write(key, account.Password);
    if (written.Status != SecretStatus::Done) {
        account.PasswordInKeyring = false;
        FellBack(account, written);
        return;
    }
    // Renamed, or another server or login: the entry moves with the account.
    if (entry.Present && !(entry.Key == key))
        store_.Remove(entry.Key);
    entry = {true, key, account.Password};
    account.PasswordInKeyring = true;
    reported_.erase(account.Name);
}

void KeyringPasswords::Release(AccountSettings& account, const std::string& whose) {
    const SecretReply removed = store_.Remove(account.Keyring.Key);
    if (removed.Status == SecretStatus::Done) {
        account.Keyring = {};
        return;
    }
    log_.SessionLog(1, "The password of " + whose + " could not be removed: the desktop's keyring " +
                           KeyringStatusText(removed));
}

void KeyringPasswords::FellBack(const AccountSettings& account, const SecretReply& reply) {
    if (reported_.insert(account.Name).second)
        log_.SessionLog(1, "The password of account '" + account.Name +
                               "' is kept in pelnor.ini: the desktop's keyring " + KeyringStatusText(reply));
    if (!noteShown_) {
        noteShown_ = true;
        view_.SetStatusNote(" Passwords kept in pelnor.ini: the desktop's keyring " +
                            KeyringStatusText({reply.Status, "", ""}));
    }
}

} // namespace pelnor
