/*
 * Turns an account's OAuth settings into the request used to fetch an access token, and names the
 * first setting the browser sign-in still lacks. KnownOAuthProviders holds a fixed table that is
 * built once on first call. TokenRequestFor looks the account's provider name up in that table.
 * MissingOAuthSetting builds its request through TokenRequestFor and checks it, so both agree on
 * what a known provider supplies.
 */
#include "config/OAuthProviders.h"

#include "text/Text8Bit.h"

#ifndef PELNOR_GOOGLE_CLIENT_ID
#define PELNOR_GOOGLE_CLIENT_ID ""
#endif
#ifndef PELNOR_MICROSOFT_CLIENT_ID
#define PELNOR_MICROSOFT_CLIENT_ID ""
#endif

namespace pelnor {

const std::vector<OAuthProvider>& KnownOAuthProviders() {
    // Google: "OAuth 2.0 for Mobile & Desktop Apps" and the Gmail IMAP/POP scope;
    // Microsoft: "Authenticate an IMAP, POP or SMTP connection using OAuth".
    static const std::vector<OAuthProvider> providers = {
        {"Google", "https://accounts.google.com/o/oauth2/v2/auth", "https://oauth2.googleapis.com/token",
         "https://mail.google.com/", PELNOR_GOOGLE_CLIENT_ID},
        {"Microsoft", "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
         "https://login.microsoftonline.com/common/oauth2/v2.0/token",
         "https://outlook.office.com/POP.AccessAsUser.All offline_access", PELNOR_MICROSOFT_CLIENT_ID},
    };
    return providers;
}

TokenRequest TokenRequestFor(const AccountSettings& account, bool personCanAnswer) {
    TokenRequest request;
    request.Account = account.Name;
    request.Server = account.Server;
    request.Login = account.Login;
    request.Command = TrimBlanks(account.OAuth.TokenCommand);
    request.PersonCanAnswer = personCanAnswer;
    request.AuthorizeUrl = account.OAuth.AuthorizeUrl;
    request.TokenUrl = account.OAuth.TokenUrl;
    request.Scope = account.OAuth.Scope;
    // Stays empty unless a table entry matches, so "Other" or an unknown name gets no build
    // default.
    std::string defaultClientId;
    // A name found in the table overrides the endpoints and scope the account stored; a Google
    // account's own URLs are ignored.
    for (const OAuthProvider& known : KnownOAuthProviders())
        if (known.Name == account.OAuth.Provider) {
            request.AuthorizeUrl = known.AuthorizeUrl;
            request.TokenUrl = known.TokenUrl;
            request.Scope = known.Scope;
            defaultClientId = known.DefaultClientId;
        }
    // Example: a Google account with no client id of its own takes the Google entry's build
    // default; if the build gave none, MissingOAuthSetting asks for it.
    request.ClientId = account.OAuth.ClientId.empty() ? defaultClientId : account.OAuth.ClientId;
    request.ClientSecret = account.OAuth.ClientSecret;
    return request;
}

std::string MissingOAuthSetting(const AccountSettings& account) {
    // Only OAuth2 accounts without a token command need these settings; a command of blanks only
    // counts as none, matching the trimmed Command in TokenRequestFor.
    if (account.LogIn != AccountLogIn::OAuth2 || !TrimBlanks(account.OAuth.TokenCommand).empty())
        return {};
    const TokenRequest request = TokenRequestFor(account, true);
    // Checked in this order, so only the first gap is named.
    if (request.AuthorizeUrl.empty())
        return "the provider's authorisation URL";
    if (request.TokenUrl.empty())
        return "the provider's token URL";
    if (request.ClientId.empty())
        return "the client id";
    return {};
}

} // namespace pelnor
