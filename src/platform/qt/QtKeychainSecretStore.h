#pragma once
// The desktop's keyring (the Secret Service: GNOME Keyring, KWallet, KeePassXC)
// through QtKeychain, each call run to its end in a local event loop. Entries
// are kept under the service "Pelnor" with a key naming account, server,
// login and kind.

#include "platform/SecretStore.h"

#include <QString>

namespace pelnor {

class QtKeychainSecretStore : public SecretStore {
public:
    SecretReply Read(const SecretKey& key) override;
    SecretReply Write(const SecretKey& key, const std::string& secret) override;
    SecretReply Remove(const SecretKey& key) override;

    // The entry's key: its four parts, each with "/" and "%" escaped, joined by "/".
    static QString EntryKey(const SecretKey& key);
};

} // namespace pelnor
