/*
 * Group box of the OAuth2 settings for one account: a provider combo listing the known providers
 * followed by "Other", and six text boxes. Show writes an OAuthSettings into the widgets and
 * enables or disables the whole group; Settings reads them back, trimming each text and blanking
 * the three endpoint fields unless "Other" is chosen. EnableEndpoints runs from Show and on every
 * provider change, enabling the authorisation URL, token URL and scope boxes and their labels only
 * for "Other".
 */
#include "mainwindow/dialogs/AccountOAuthFields.h"

#include "config/OAuthProviders.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelnor {

namespace {

// Adds a label and its buddy box to one grid row; the label is handed back through the optional
// out-parameter so the caller can collect the endpoint labels.
QLineEdit* Field(QGridLayout* grid, int row, const char* labelName, const char* caption, const char* name,
                 QWidget* parent, QLabel** label = nullptr) {
    auto* text = new QLabel(QString::fromLatin1(caption), parent);
    text->setObjectName(QString::fromLatin1(labelName));
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    text->setBuddy(box);
    grid->addWidget(text, row, 0);
    grid->addWidget(box, row, 1);
    if (label)
        *label = text;
    return box;
}

} // namespace

AccountOAuthFields::AccountOAuthFields(QWidget* parent) : QGroupBox(QStringLiteral("OAuth2"), parent) {
    setObjectName(QStringLiteral("frameOAuth"));
    auto* grid = new QGridLayout(this);
    auto* lblProvider = new QLabel(QStringLiteral("P&rovider:"), this);
    lblProvider->setObjectName(QStringLiteral("lblProvider"));
    comboProvider_ = new QComboBox(this);
    comboProvider_->setObjectName(QStringLiteral("comboProvider"));
    // Known providers appear in the order KnownOAuthProviders gives, and "Other" is always the
    // last item.
    for (const OAuthProvider& provider : KnownOAuthProviders())
        comboProvider_->addItem(ToQt(provider.Name));
    comboProvider_->addItem(QString::fromLatin1(OtherProvider));
    lblProvider->setBuddy(comboProvider_);
    grid->addWidget(lblProvider, 0, 0);
    grid->addWidget(comboProvider_, 0, 1);
    QLabel* label = nullptr;
    txtAuthorizeUrl_ =
        Field(grid, 1, "lblAuthorizeUrl", "A&uthorisation URL:", "txtAuthorizeUrl", this, &label);
    // endpointLabels_ collects the three labels of the endpoint boxes, so EnableEndpoints greys
    // each label along with its box.
    endpointLabels_.push_back(label);
    txtTokenUrl_ = Field(grid, 2, "lblTokenUrl", "To&ken URL:", "txtTokenUrl", this, &label);
    endpointLabels_.push_back(label);
    txtScope_ = Field(grid, 3, "lblScope", "Sco&pe:", "txtScope", this, &label);
    endpointLabels_.push_back(label);
    txtClientId_ = Field(grid, 4, "lblClientId", "Client &ID:", "txtClientId", this);
    txtClientSecret_ = Field(grid, 5, "lblClientSecret", "Client s&ecret:", "txtClientSecret", this);
    txtTokenCommand_ = Field(grid, 6, "lblTokenCommand", "Token co&mmand:", "txtTokenCommand", this);
    txtTokenCommand_->setPlaceholderText(QStringLiteral("empty: sign in through the browser"));
    grid->setColumnStretch(1, 1);
    // currentIndexChanged fires for programmatic changes too, but Show still calls EnableEndpoints
    // itself, since its setCurrentIndex may leave the index as it was.
    connect(comboProvider_, &QComboBox::currentIndexChanged, this, [this] { EnableEndpoints(); });
}

OAuthSettings AccountOAuthFields::Settings() const {
    OAuthSettings settings;
    // The endpoint fields count only for "Other": with a known provider chosen, an authorisation
    // URL left in its box is returned as "".
    settings.Provider = FromQt(comboProvider_->currentText());
    const bool other = settings.Provider == OtherProvider;
    settings.AuthorizeUrl = other ? FromQt(txtAuthorizeUrl_->text().trimmed()) : "";
    settings.TokenUrl = other ? FromQt(txtTokenUrl_->text().trimmed()) : "";
    settings.Scope = other ? FromQt(txtScope_->text().trimmed()) : "";
    settings.ClientId = FromQt(txtClientId_->text().trimmed());
    settings.ClientSecret = FromQt(txtClientSecret_->text().trimmed());
    settings.TokenCommand = FromQt(txtTokenCommand_->text().trimmed());
    return settings;
}

void AccountOAuthFields::Show(const OAuthSettings& settings, bool enabled) {
    const int provider = comboProvider_->findText(ToQt(settings.Provider));
    // A provider name not in the list selects item 0, the first known provider, or "Other" when
    // there are none.
    comboProvider_->setCurrentIndex(provider >= 0 ? provider : 0);
    txtAuthorizeUrl_->setText(ToQt(settings.AuthorizeUrl));
    txtTokenUrl_->setText(ToQt(settings.TokenUrl));
    txtScope_->setText(ToQt(settings.Scope));
    txtClientId_->setText(ToQt(settings.ClientId));
    txtClientSecret_->setText(ToQt(settings.ClientSecret));
    txtTokenCommand_->setText(ToQt(settings.TokenCommand));
    // Disabling the group greys every child, but each endpoint box keeps its own state from
    // EnableEndpoints, which takes effect again once the group is enabled.
    setEnabled(enabled);
    EnableEndpoints();
}

// A known provider's endpoints are its own: only "Other" takes them here.
void AccountOAuthFields::EnableEndpoints() {
    const bool other = comboProvider_->currentText() == QString::fromLatin1(OtherProvider);
    for (QWidget* field : {static_cast<QWidget*>(txtAuthorizeUrl_), static_cast<QWidget*>(txtTokenUrl_),
                           static_cast<QWidget*>(txtScope_)})
        field->setEnabled(other);
    for (QLabel* label : endpointLabels_)
        label->setEnabled(other);
}

// Tab order: provider, the three endpoints, client ID, client secret, then token command.
QList<QWidget*> AccountOAuthFields::Controls() const {
    return {comboProvider_, txtAuthorizeUrl_, txtTokenUrl_,    txtScope_,
            txtClientId_,   txtClientSecret_, txtTokenCommand_};
}

} // namespace pelnor
