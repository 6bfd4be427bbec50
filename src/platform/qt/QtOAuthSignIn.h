#pragma once
// The provider's sign-in through the user's browser: the authorisation-code flow
// of Qt Network Authorization with PKCE (S256) and a redirect to a loopback port
// of our own, and the refresh of an access token with a refresh token.

#include "platform/AccessTokenSource.h"

#include <cstdint>
#include <string>

namespace pelnor {

// The variable that names the program opening the provider's page (given the URL),
// as it names the program opening files; unset: the desktop's opener.
inline constexpr const char* BrowserVariable = "PELNOR_OPENER";

struct GrantedTokens {
    std::string AccessToken;    // "" when none was granted
    std::string RefreshToken;   // "" when the provider gave none (or kept the old one)
    std::int64_t ExpiresIn = 0; // seconds; 0 when not said
    std::string Problem;        // why none was granted; never a secret
    bool Refused = false;       // the provider refused the refresh token (revoked or expired)
};

// Opens the browser at the provider's page and waits for the redirect, at most
// `seconds`, then trades the code for the tokens.
GrantedTokens SignInThroughBrowser(const TokenRequest& request, int seconds);

// A fresh access token for a refresh token.
GrantedTokens RefreshAccessToken(const TokenRequest& request, const std::string& refreshToken, int seconds);

} // namespace pelnor
