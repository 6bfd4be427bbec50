#pragma once
// The desktop's keyring, where passwords and OAuth2 refresh tokens are kept in
// place of pelnor.ini. Calls answer before they return: keyrings answer at once,
// and a locked one reports so rather than waiting for a person.

#include <string>

namespace pelnor {

enum class SecretKind {
    Password,
    RefreshToken, // an OAuth2 refresh token
};

// What names one entry: the account's name, server and login, and what it holds.
struct SecretKey {
    std::string Account;
    std::string Server;
    std::string Login;
    SecretKind Kind = SecretKind::Password;
    bool operator==(const SecretKey&) const = default;
};

enum class SecretStatus {
    Done,        // stored, read or removed
    NotFound,    // the keyring answers but holds no entry under that key
    Locked,      // the keyring is there but locked, and could not be opened without a person
    Unavailable, // no keyring answers on this desktop
};

struct SecretReply {
    SecretStatus Status = SecretStatus::Unavailable;
    std::string Secret; // Read: the secret, when Status is Done
    std::string Reason; // the keyring's own words when not Done, for the log; never a secret
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretReply Read(const SecretKey& key) = 0;
    virtual SecretReply Write(const SecretKey& key, const std::string& secret) = 0;
    // Removing an entry that is not there is Done: the entry is gone either way.
    virtual SecretReply Remove(const SecretKey& key) = 0;
};

} // namespace pelnor
