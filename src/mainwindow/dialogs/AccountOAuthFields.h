#pragma once
// frameOAuth of the account dialog: where an OAuth2 account's access token comes
// from. A known provider's endpoints and scope are its own; "Other" takes them
// here. A token command, when given, is used in place of the browser's sign-in.

#include "config/Settings.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pelnor {

class AccountOAuthFields : public QGroupBox {
public:
    explicit AccountOAuthFields(QWidget* parent);

    OAuthSettings Settings() const;
    void Show(const OAuthSettings& settings, bool enabled);
    // The controls in their tab order.
    QList<QWidget*> Controls() const;

private:
    void EnableEndpoints();

    QComboBox* comboProvider_;
    QLineEdit* txtTokenCommand_;
    QLineEdit* txtAuthorizeUrl_;
    QLineEdit* txtTokenUrl_;
    QLineEdit* txtScope_;
    QLineEdit* txtClientId_;
    QLineEdit* txtClientSecret_;
    QList<QLabel*> endpointLabels_;
};

} // namespace pelnor
