/*
 * Runs the tests' OAuth2 server script under python3 as a child QProcess, learns its port from the
 * first line the script prints, and kills the process when the object ends. The script is told
 * through OAUTH_LOG where to log requests, and Requests() reads that file back. Revoke posts a
 * form to the server's /revoke path and blocks until the reply finishes. BrowserStandIn writes a
 * small shell script that fetches the URL given as its first argument.
 */
#include "support/OAuthTokenServer.h"

#include "support/TempFolder.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <filesystem>
#include <stdexcept>

namespace pelnor::test {

OAuthTokenServer::OAuthTokenServer(const std::string& folder, const std::string& user,
                                   const std::string& token, int expiresIn)
    : log_(folder + "/oauth-requests.log") {
    // The child keeps our whole environment plus OAUTH_LOG, so its request log lands at the path
    // Requests() reads.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OAUTH_LOG"), QString::fromStdString(log_));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("python3"),
                   {QStringLiteral(PELNOR_OAUTH_SERVER_SCRIPT), QString::fromStdString(user),
                    QString::fromStdString(token), QString::number(expiresIn)});
    // Each wait lasts up to 30 s and repeats until a whole line is there; if a wait times out, the
    // script's standard error goes into the exception.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(30000))
            throw std::runtime_error("the OAuth2 test server did not start: " +
                                     process_.readAllStandardError().toStdString());
    // A first line of "43817\n" gives port_ 43817; a line that is not a number gives 0.
    port_ = process_.readLine().trimmed().toInt();
}

OAuthTokenServer::~OAuthTokenServer() {
    // Waiting after the kill reaps the process before the QProcess is destroyed.
    process_.kill();
    process_.waitForFinished(10000);
}

std::string OAuthTokenServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string OAuthTokenServer::Requests() const {
    // A log file that does not exist yet reads as no requests.
    return std::filesystem::exists(log_) ? ReadBytes(log_) : std::string();
}

void OAuthTokenServer::Revoke(const std::string& token) const {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QString::fromStdString(Url("/revoke"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("token"), QString::fromStdString(token));
    QNetworkReply* reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    // The local event loop runs until the reply's finished signal and has no timeout of its own.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
}

std::string OAuthTokenServer::BrowserStandIn(const std::string& folder) {
    const std::string path = folder + "/browser";
    WriteBytes(path, "#!/bin/sh\nexec python3 -c 'import sys, urllib.request; "
                     "urllib.request.urlopen(sys.argv[1], timeout=60).read()' \"$1\"\n");
    // owner_all gives the owner read, write and execute, which is what lets the file be run as a
    // program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace pelnor::test
