#pragma once
// The access tokens of OAuth2 accounts: the account's token command when it has
// one; else a token held from before while it has not expired, else one for the
// refresh token kept in the desktop's keyring, else the provider's sign-in in the
// browser (only with a person there). A refresh token the provider no longer
// accepts is taken out of the keyring.

#include "platform/AccessTokenSource.h"
#include "platform/SecretStore.h"

#include <QDateTime>

#include <map>
#include <string>

namespace pelnor {

struct GrantedTokens;

class QtAccessTokenSource : public AccessTokenSource {
public:
    static constexpr int CommandSeconds = 60;      // the longest a token command may take
    static constexpr int SignInSeconds = 600;      // the longest the browser's sign-in may take
    static constexpr int RefreshSeconds = 60;      // the longest the token endpoint may take
    static constexpr int ExpiryMarginSeconds = 60; // a token this close to its end is renewed first

    explicit QtAccessTokenSource(SecretStore& keyring) : keyring_(keyring) {}

    TokenReply AccessToken(const TokenRequest& request) override;

private:
    struct Held {
        std::string Token;
        QDateTime Expires;        // invalid: not said, so not given twice
        std::string RefreshToken; // kept here too when the keyring cannot take it
    };
    static SecretKey KeyOf(const TokenRequest& request);
    TokenReply Keep(const TokenRequest& request, const GrantedTokens& granted,
                    const std::string& usedRefresh);

    SecretStore& keyring_;
    std::map<std::string, Held> held_; // by account name
};

} // namespace pelnor
