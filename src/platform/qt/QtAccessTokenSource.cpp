/*
 * Supplies an access token for a request in a fixed order: the account's token command, else the
 * token held in memory for that account while more than the margin remains before its expiry, else
 * one renewed with the refresh token (held here or read from the keyring), else the browser
 * sign-in when a person can answer. Keep records what a grant gave: the access token and its
 * expiry in held_, and a new refresh token in the keyring, or in held_ when the keyring does not
 * take it. A refused refresh token is removed from both places.
 */
#include "platform/qt/QtAccessTokenSource.h"

#include "platform/qt/QtOAuthSignIn.h"
#include "platform/qt/QtTokenCommand.h"

namespace pelnor {

SecretKey QtAccessTokenSource::KeyOf(const TokenRequest& request) {
    return {request.Account, request.Server, request.Login, SecretKind::RefreshToken};
}

TokenReply QtAccessTokenSource::AccessToken(const TokenRequest& request) {
    if (!request.Command.empty())
        return RunTokenCommand(request.Command, CommandSeconds);

    Held& held = held_[request.Account];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A token whose end was not said is not given twice: the refresh token renews it.
    if (!request.Renew && !held.Token.empty() && held.Expires.isValid() &&
        now.secsTo(held.Expires) > ExpiryMarginSeconds)
        return {held.Token, ""};
    // Cleared first, so a failed renewal below cannot leave the old token to be handed out again.
    held.Token.clear();

    std::string refresh = held.RefreshToken;
    if (refresh.empty()) {
        const SecretReply stored = keyring_.Read(KeyOf(request));
        if (stored.Status == SecretStatus::Done)
            refresh = stored.Secret;
    }
    std::string problem;
    if (!refresh.empty()) {
        const GrantedTokens renewed = RefreshAccessToken(request, refresh, RefreshSeconds);
        if (!renewed.AccessToken.empty())
            return Keep(request, renewed, refresh);
        problem = renewed.Problem;
        if (renewed.Refused) {
            held.RefreshToken.clear();
            keyring_.Remove(KeyOf(request));
        }
        // A failure that is not a refusal (a timeout, say) returns without trying the browser, and
        // so does any failure with nobody there; only a refused refresh token with a person
        // present goes on to sign-in.
        if (!renewed.Refused || !request.PersonCanAnswer)
            return {"", problem};
    }
    if (!request.PersonCanAnswer)
        return {"", "the account has not signed in at its provider yet, and nobody is there to do it"};
    const GrantedTokens signedIn = SignInThroughBrowser(request, SignInSeconds);
    if (signedIn.AccessToken.empty())
        return {"", signedIn.Problem};
    return Keep(request, signedIn, "");
}

// The access token held for this run; the refresh token, a new one or the one
// used, in the keyring, or here when the keyring cannot take it.
TokenReply QtAccessTokenSource::Keep(const TokenRequest& request, const GrantedTokens& granted,
                                     const std::string& usedRefresh) {
    Held& held = held_[request.Account];
    held.Token = granted.AccessToken;
    held.Expires =
        granted.ExpiresIn > 0 ? QDateTime::currentDateTimeUtc().addSecs(granted.ExpiresIn) : QDateTime();
    const std::string refresh = granted.RefreshToken.empty() ? usedRefresh : granted.RefreshToken;
    // Written only when it differs from the one used, so an unchanged refresh token is not stored
    // again.
    if (!refresh.empty() && refresh != usedRefresh) {
        const SecretReply stored = keyring_.Write(KeyOf(request), refresh);
        held.RefreshToken = stored.Status == SecretStatus::Done ? "" : refresh;
    }
    return {held.Token, ""};
}

} // namespace pelnor
