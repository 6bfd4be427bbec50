#pragma once
// The access tokens of OAuth2 accounts: the account's token command when it has
// one, else the provider's sign-in through the browser (QtOAuthSignIn).

#include "platform/AccessTokenSource.h"

namespace pelnor {

class QtAccessTokenSource : public AccessTokenSource {
public:
    // The longest a token command may take, in seconds.
    static constexpr int CommandSeconds = 60;

    TokenReply AccessToken(const TokenRequest& request) override;
};

} // namespace pelnor
