// The server's certificate when it fails the check against the system's
// authorities and the server's name.
#include "config/AccountSecurity.h"
#include "session/ConnectionControl.h"

namespace pelnor {

// The certificate the user trusted for the account is accepted, and only it.
// Otherwise the user is asked, but never in an unattended run: there nobody can
// judge the certificate, and the session ends before anything is sent.
bool ConnectionControl::dsSocket_CertificateUntrusted(const CertificateDetails& certificate) {
    return Trapped(services_.Fatal, "frmMain", "dsSocket_CertificateUntrusted", [&] {
        AccountSettings& account = state_.AccountOf(session_.PendingAccount);
        if (SameFingerprint(account.Fingerprint, certificate.Fingerprint))
            return true;
        if (session_.AutoMode)
            return false;

        CertificateDetails shown = certificate;
        if (!account.Fingerprint.empty())
            shown.Reason += " It is not the certificate trusted for this account before.";
        // The user's time is not the server's: no time limit runs while the question is open.
        sock_.WatchForReply(0);
        const bool trusted = windows_.Certificate.TrustForAccount(account.Name, shown);
        session_.WaitRestarted = true;
        if (session_.Connected)
            sock_.WatchForReply(state_.Options.ReplyTimeout);
        if (!trusted) {
            session_.CertificateRefused = true;
            return false;
        }
        account.Fingerprint = certificate.Fingerprint;
        services_.Log.SessionLog(1, "The server's certificate is now trusted for Account '" + account.Name +
                                        "'");
        return true;
    });
}

} // namespace pelnor
