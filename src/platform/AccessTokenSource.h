#pragma once
// Where an OAuth2 account's access token comes from: the account's token command,
// or the provider's sign-in through the browser, with the refresh token kept in
// the desktop's keyring. The call answers when it has a token or knows it has
// none; the events go on meanwhile.

#include <string>

namespace pelnor {

struct TokenRequest {
    // The account, which also names its refresh token in the keyring.
    std::string Account;
    std::string Server;
    std::string Login;
    // A program line (blanks separate, double quotes group), run without a shell,
    // whose first output line is the token; "" : the built-in sign-in below.
    std::string Command;
    std::string AuthorizeUrl;
    std::string TokenUrl;
    std::string Scope;
    std::string ClientId;
    std::string ClientSecret;
    // False in a run nobody watches: the browser is never opened, and an account
    // whose refresh token is refused gets no token.
    bool PersonCanAnswer = true;
    // The server refused the last token: a token kept from before is not given again.
    bool Renew = false;
};

struct TokenReply {
    std::string Token;   // "" when none could be had
    std::string Problem; // why not, for the log and the user; never a secret
};

class AccessTokenSource {
public:
    virtual ~AccessTokenSource() = default;
    virtual TokenReply AccessToken(const TokenRequest& request) = 0;
};

} // namespace pelnor
