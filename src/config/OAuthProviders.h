#pragma once
// The OAuth2 providers the account dialog offers by name, with their documented
// endpoints and the scope that grants POP3, and the token request an account's
// settings make. No client secret is built in: the client id and secret are the
// account's settings, or else the build's defaults (empty unless set at build time).

#include "config/Settings.h"
#include "platform/AccessTokenSource.h"

#include <string>
#include <vector>

namespace pelnor {

// The name that stands for a provider not in the table: its endpoints are the account's.
inline constexpr const char* OtherProvider = "Other";

struct OAuthProvider {
    std::string Name;
    std::string AuthorizeUrl;
    std::string TokenUrl;
    std::string Scope;
    std::string DefaultClientId; // the build's, "" when none
};

const std::vector<OAuthProvider>& KnownOAuthProviders();

// The request for an account's access token: its token command, or the endpoints
// of its provider (a known one's, or the account's own for "Other"); the
// account's client id and secret when set, else the build's.
TokenRequest TokenRequestFor(const AccountSettings& account, bool personCanAnswer);

// What the account still lacks to sign in through the browser ("" nothing): the
// dialog asks for it.
std::string MissingOAuthSetting(const AccountSettings& account);

} // namespace pelnor
