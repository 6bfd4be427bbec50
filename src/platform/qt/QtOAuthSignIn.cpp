/*
 * Runs the provider's sign-in in the user's browser and refreshes access tokens, both bounded by
 * RunLoopFor. SignInThroughBrowser sets up a QOAuth2AuthorizationCodeFlow on its own network
 * manager, adds PKCE parameters at each stage, and catches the redirect on a loopback port. It
 * then waits in a local event loop that the granted, error and status signals, or a failed browser
 * start, bring to an end. The outcome is read from the flow afterwards. RefreshAccessToken posts
 * the refresh form itself and reads the JSON answer; both functions report a failure only through
 * GrantedTokens.Problem.
 */
#include "platform/qt/QtOAuthSignIn.h"

#include "platform/qt/QtLoopLimit.h"
#include "platform/qt/QtText.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QProcess>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace pelnor {

namespace {

// Base64url without the "=" padding, as PKCE asks: 32 bytes make 44 padded characters, one of them
// "=", so 43 remain.
QString Base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// RFC 7636: a verifier of 43 characters from 32 random bytes, and its S256 challenge.
QString NewVerifier() {
    QByteArray bytes(32, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return Base64Url(bytes);
}

// A SHA-256 digest is also 32 bytes, so the S256 challenge is 43 characters as well.
QString ChallengeOf(const QString& verifier) {
    return Base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

// The URL goes to the program as its one argument, with no shell between them; the result says
// only whether the program could be started.
bool OpenBrowser(const QUrl& url) {
    const QByteArray named = qgetenv(BrowserVariable);
    const QString program = named.isEmpty() ? QStringLiteral("xdg-open") : QString::fromLocal8Bit(named);
    return QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)});
}

} // namespace

GrantedTokens SignInThroughBrowser(const TokenRequest& request, int seconds) {
    GrantedTokens granted;
    QNetworkAccessManager network;
    QOAuth2AuthorizationCodeFlow flow(&network);
    flow.setAuthorizationUrl(QUrl(ToQt(request.AuthorizeUrl)));
    flow.setAccessTokenUrl(QUrl(ToQt(request.TokenUrl)));
    flow.setScope(ToQt(request.Scope));
    flow.setClientIdentifier(ToQt(request.ClientId));
    // A shared key is set only when a secret was given; without one the flow sends none.
    if (!request.ClientSecret.empty())
        flow.setClientIdentifierSharedKey(ToQt(request.ClientSecret));
    // Qt 6.4 knows no PKCE: the challenge goes with the authorisation request and
    // the verifier with the code, so a code caught by another program is worth nothing.
    const QString verifier = NewVerifier();
    // The stage picks which half goes out: the challenge with the authorisation request, the
    // verifier with the code's exchange.
    flow.setModifyParametersFunction(
        [verifier](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->insert(QStringLiteral("code_challenge"), ChallengeOf(verifier));
                parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->insert(QStringLiteral("code_verifier"), verifier);
            }
        });
    // Port 0 lets the system pick a free port; the flow is the handler's parent and deletes it.
    auto* redirect = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, &flow);
    if (!redirect->isListening()) {
        granted.Problem = "no loopback port could be opened for the provider's answer";
        return granted;
    }
    flow.setReplyHandler(redirect);

    QEventLoop loop;
    // Stays true unless authorizeWithBrowser fires and the start fails.
    bool opened = true;
    QObject::connect(&flow, &QAbstractOAuth::authorizeWithBrowser, &loop, [&](const QUrl& url) {
        opened = OpenBrowser(url);
        if (!opened)
            loop.quit();
    });
    QObject::connect(&flow, &QAbstractOAuth::granted, &loop, &QEventLoop::quit);
    QObject::connect(&flow, &QAbstractOAuth2::error, &loop,
                     [&](const QString& error, const QString& description, const QUrl&) {
                         granted.Problem = "the provider refused the sign-in: " + FromQt(error) +
                                           (description.isEmpty() ? "" : " (" + FromQt(description) + ")");
                         loop.quit();
                     });
    // The empty-Problem check keeps an error reported by the provider from being overwritten by
    // this fallback text.
    QObject::connect(&flow, &QAbstractOAuth::statusChanged, &loop, [&](QAbstractOAuth::Status status) {
        // Qt 6.4 goes back to NotAuthenticated when the code could not be traded.
        if (status == QAbstractOAuth::Status::NotAuthenticated && granted.Problem.empty()) {
            granted.Problem = "the provider did not give a token for the sign-in";
            loop.quit();
        }
    });
    flow.grant();
    // The browser is started inside grant(): a failure there has nothing to wait for.
    const bool inTime = !opened || RunLoopFor(loop, seconds);
    // The branches go from the most basic failure to success; a wait ended by an error signal
    // skips both failure branches and keeps its Problem.
    if (!opened) {
        granted.Problem =
            "the browser could not be started (set " + std::string(BrowserVariable) + " to name one)";
    } else if (!inTime && granted.Problem.empty()) {
        // Integer minutes: 300 seconds reads "5 minutes".
        granted.Problem = "the sign-in at the provider was not finished within " +
                          std::to_string(seconds / 60) + " minutes";
    } else if (flow.status() == QAbstractOAuth::Status::Granted && !flow.token().isEmpty()) {
        // A granted flow with a token wins over any Problem set while the wait ran.
        granted.Problem.clear();
        granted.AccessToken = flow.token().toStdString();
        granted.RefreshToken = flow.refreshToken().toStdString();
        const QDateTime expires = flow.expirationAt();
        // An invalid expiry leaves ExpiresIn at 0, meaning not said.
        if (expires.isValid())
            granted.ExpiresIn = QDateTime::currentDateTimeUtc().secsTo(expires);
    }
    return granted;
}

GrantedTokens RefreshAccessToken(const TokenRequest& request, const std::string& refreshToken, int seconds) {
    GrantedTokens granted;
    // The refresh grant of RFC 6749, sent as a form; client_secret goes only when one is
    // configured.
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromStdString(refreshToken));
    form.addQueryItem(QStringLiteral("client_id"), ToQt(request.ClientId));
    if (!request.ClientSecret.empty())
        form.addQueryItem(QStringLiteral("client_secret"), ToQt(request.ClientSecret));
    QNetworkAccessManager network;
    QNetworkRequest post(QUrl(ToQt(request.TokenUrl)));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network.post(post, form.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // On time-out the request is aborted, so no late answer can arrive for this reply.
    if (!RunLoopFor(loop, seconds)) {
        reply->abort();
        reply->deleteLater();
        granted.Problem =
            "the provider's token endpoint did not answer within " + std::to_string(seconds) + " seconds";
        return granted;
    }
    // Status 0 means no HTTP answer came, and it selects the network error text below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body that is not a JSON object reads as an empty object, so "error" and "access_token"
    // both come out empty.
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    const QString networkError = reply->errorString();
    reply->deleteLater();
    const QString error = body.value(QStringLiteral("error")).toString();
    // RFC 6749 5.2: a refresh token that is no longer good is "invalid_grant".
    if (error == QStringLiteral("invalid_grant")) {
        // Refused is set whatever the HTTP status, so a caller can tell a dead refresh token from
        // a passing failure.
        granted.Refused = true;
        granted.Problem = "the provider no longer accepts the account's sign-in (its refresh token was "
                          "revoked or has expired)";
        return granted;
    }
    const QString token = body.value(QStringLiteral("access_token")).toString();
    // A 400 answer carrying "invalid_request" gives "(HTTP 400, invalid_request)"; a failed
    // connection gives the network's error text.
    if (status != 200 || token.isEmpty()) {
        granted.Problem = "the provider's token endpoint gave no token (" +
                          (status != 0 ? "HTTP " + std::to_string(status) : FromQt(networkError)) +
                          (error.isEmpty() ? "" : ", " + FromQt(error)) + ")";
        return granted;
    }
    granted.AccessToken = token.toStdString();
    // A missing refresh_token stays "", and a missing expires_in reads as 0.
    granted.RefreshToken = body.value(QStringLiteral("refresh_token")).toString().toStdString();
    granted.ExpiresIn = body.value(QStringLiteral("expires_in")).toInteger();
    return granted;
}

} // namespace pelnor
