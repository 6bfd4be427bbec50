#pragma once
// The tests' OAuth2 authorisation server (oauth_token_server.py) on a free
// loopback port, stopped with the object; and a browser stand-in that follows
// the provider's redirect as a person's browser would after consenting.

#include <QProcess>

#include <string>

namespace pelnor::test {

class OAuthTokenServer {
public:
    // user: the login its tokens are for; token: one access token it takes from the start.
    OAuthTokenServer(const std::string& folder, const std::string& user, const std::string& token,
                     int expiresIn = 3600);
    ~OAuthTokenServer();
    OAuthTokenServer(const OAuthTokenServer&) = delete;
    OAuthTokenServer& operator=(const OAuthTokenServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The token requests it was sent, one JSON line each.
    std::string Requests() const;
    // Revokes a token (access or refresh) as the provider's own pages would.
    void Revoke(const std::string& token) const;

    // An executable in the folder for PELNOR_OPENER: fetches the URL it is given and
    // follows the redirect to the program's loopback port.
    static std::string BrowserStandIn(const std::string& folder);

private:
    QProcess process_;
    std::string log_;
    int port_ = 0;
};

} // namespace pelnor::test
