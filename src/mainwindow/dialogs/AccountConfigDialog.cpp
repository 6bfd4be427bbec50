/*
 * Builds the account configuration window and keeps it in step with the AccountConfigForm held by
 * AccountConfig. Build lays out the widgets and routes each user event through Run, which copies
 * the typed texts and combo choices into the form (TakeTexts), calls the form's handler, then
 * writes the form back into the widgets (ShowForm). ShowForm rewrites a box only when its text
 * differs from the form, and the password boxes keep the bytes they were last given in
 * shownPasswords_, so untouched passwords survive the round trip. The form's Closed flag ends the
 * dialog: ShowCentredModal skips exec when Form_Load has already set it, and ShowForm accepts once
 * it is set while the window is shown.
 */
#include "mainwindow/dialogs/AccountConfigDialog.h"

#include "mainwindow/dialogs/AccountOAuthFields.h"
#include "mainwindow/dialogs/CentredOnWindow.h"
#include "mainwindow/dialogs/DialogLook.h"
#include "platform/qt/QtPasswordText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pelnor {

namespace {

// The caption and object name are ASCII literals read as Latin-1; the parent owns the label
// through Qt's object tree.
QLabel* Label(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* Box(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Only the form says which button is the default, not the focus.
    button->setAutoDefault(false);
    return button;
}

// labels_, boxes_, shownPasswords_ and form.Boxes are all indexed by this value, so entry k of
// each array belongs to the same detail row.
std::size_t Index(DetailBox box) {
    return static_cast<std::size_t>(box);
}

} // namespace

// The window flags give a title bar and close box on a fixed-size dialog; Build runs once here, so
// every widget pointer is set before any event can arrive.
AccountConfigDialog::AccountConfigDialog(AccountConfig& logic, HelpViewer& help, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logic_(logic), help_(help), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("POP3 Pelnor - Account Configuration"));
    setModal(true);
    Build();
}

void AccountConfigDialog::Build() {
    auto* frameAccount = new QFrame(this);
    frameAccount->setObjectName(QStringLiteral("frameAccount"));
    frameAccount->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* account = new QGridLayout(frameAccount);
    auto* lblAccountName = Label("lblAccountName", "New Account Name:", frameAccount);
    txtAccountName_ = Box("txtAccountName", frameAccount);
    lblAccountName->setBuddy(txtAccountName_); // names the box for assistive technology
    auto* lblSelectAccount = Label("lblSelectAccount", "Selected Account:", frameAccount);
    comboAccount_ = new QComboBox(frameAccount);
    comboAccount_->setObjectName(QStringLiteral("comboAccount"));
    comboAccount_->setEditable(false);
    // Keeps the combo about 24 characters wide even while it has no accounts.
    comboAccount_->setMinimumContentsLength(24);
    cmdApply_ = Button("cmdApply", "&Apply", frameAccount);
    cmdDelete_ = Button("cmdDelete", "&Delete", frameAccount);
    account->addWidget(lblAccountName, 0, 0);
    account->addWidget(txtAccountName_, 0, 1);
    account->addWidget(cmdApply_, 0, 2);
    account->addWidget(lblSelectAccount, 1, 0);
    account->addWidget(comboAccount_, 1, 1);
    account->addWidget(cmdDelete_, 1, 2);
    // Only column 1 stretches: the text boxes take any extra width while the labels and buttons
    // keep their natural size.
    account->setColumnStretch(1, 1);

    frameDetails_ = new QGroupBox(QStringLiteral("Details for Account"), this);
    frameDetails_->setObjectName(QStringLiteral("frameDetails"));
    auto* details = new QGridLayout(frameDetails_);
    // One entry per detail box, used only to create each label and box and pair them as buddies;
    // where each pair sits in the grid is decided further down.
    const struct {
        DetailBox Which;
        const char* LabelName;
        const char* Caption;
        const char* BoxName;
    } rows[] = {
        {DetailBox::Server, "lblServer", "POP3 Server:", "txtServer"},
        {DetailBox::Port, "lblPort", "Port:", "txtPort"},
        {DetailBox::Login, "lblLoginName", "Login Name:", "txtLoginName"},
        {DetailBox::Password1, "lblPassword1", "Password:", "txtPassword1"},
        {DetailBox::Password2, "lblPassword2", "Confirm Password:", "txtPassword2"},
    };
    for (const auto& row : rows) {
        labels_[Index(row.Which)] = Label(row.LabelName, row.Caption, frameDetails_);
        boxes_[Index(row.Which)] = Box(row.BoxName, frameDetails_);
        labels_[Index(row.Which)]->setBuddy(boxes_[Index(row.Which)]);
    }
    // The validator checks digits and length only, so an empty box and a value such as 99999 both
    // pass it.
    QLineEdit* port = boxes_[Index(DetailBox::Port)];
    port->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), port));
    port->setMaxLength(5);
    // Wide enough for six '0' glyphs plus 12 pixels, one glyph more than the five digits allowed.
    port->setFixedWidth(port->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    boxes_[Index(DetailBox::Password1)]->setEchoMode(QLineEdit::Password);
    boxes_[Index(DetailBox::Password2)]->setEchoMode(QLineEdit::Password);
    // The port sits beside the server; the other boxes run under the server's.
    details->addWidget(labels_[Index(DetailBox::Server)], 0, 0);
    details->addWidget(boxes_[Index(DetailBox::Server)], 0, 1);
    details->addWidget(labels_[Index(DetailBox::Port)], 0, 2);
    details->addWidget(port, 0, 3);
    // How the connection is secured sits under the port it usually decides.
    lblSecurity_ = Label("lblSecurity", "Security:", frameDetails_);
    comboSecurity_ = new QComboBox(frameDetails_);
    comboSecurity_->setObjectName(QStringLiteral("comboSecurity"));
    comboSecurity_->addItems({QStringLiteral("None"), QStringLiteral("STLS"), QStringLiteral("TLS")});
    lblSecurity_->setBuddy(comboSecurity_);
    details->addWidget(lblSecurity_, 1, 2);
    details->addWidget(comboSecurity_, 1, 3);
    // Login, Password1 and Password2 take rows 1 to 3 in columns 0 and 1, so row ends at 4, where
    // the OAuth fields are placed across all four columns.
    int row = 1;
    for (const DetailBox box : {DetailBox::Login, DetailBox::Password1, DetailBox::Password2}) {
        details->addWidget(labels_[Index(box)], row, 0);
        details->addWidget(boxes_[Index(box)], row, 1);
        ++row;
    }
    // How the account logs in sits under the security it needs, OAuth2's fields below.
    auto* lblLogIn = Label("lblLogIn", "Lo&g-in:", frameDetails_);
    comboLogIn_ = new QComboBox(frameDetails_);
    comboLogIn_->setObjectName(QStringLiteral("comboLogIn"));
    comboLogIn_->addItems({QStringLiteral("Password"), QStringLiteral("OAuth2")});
    lblLogIn->setBuddy(comboLogIn_);
    // The log-in combo sits in row 2, beside the first password box and under the security combo.
    details->addWidget(lblLogIn, 2, 2);
    details->addWidget(comboLogIn_, 2, 3);
    oauth_ = new AccountOAuthFields(frameDetails_);
    details->addWidget(oauth_, row, 0, 1, 4);
    details->setColumnStretch(1, 1);

    cmdOK_ = Button("cmdOK", "&OK", this);
    cmdCancel_ = Button("cmdCancel", "&Cancel", this);
    cmdHelp_ = Button("cmdHelp", "&Help", this);
    // Only the buttons' clicked signals are connected below; the box's accepted and rejected
    // signals are not, so OK and Cancel close the dialog only when their handler sets form.Closed
    // and ShowForm calls accept.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
    buttons->addButton(cmdHelp_, QDialogButtonBox::HelpRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameAccount);
    layout->addWidget(frameDetails_);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order runs through the account row, then the detail boxes in index order with the
    // security and log-in combos inserted right after the port box, then the OAuth controls, then
    // OK, Cancel and Help.
    setTabOrder(txtAccountName_, comboAccount_);
    setTabOrder(comboAccount_, cmdApply_);
    setTabOrder(cmdApply_, cmdDelete_);
    QWidget* previous = cmdDelete_;
    for (QLineEdit* box : boxes_) {
        setTabOrder(previous, box);
        previous = box;
        if (box == port) {
            setTabOrder(previous, comboSecurity_);
            setTabOrder(comboSecurity_, comboLogIn_);
            previous = comboLogIn_;
        }
    }
    for (QWidget* control : oauth_->Controls()) {
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdHelp_);

    // Typing a new name makes Apply the default button, so that Enter adds the
    // account; keys that only move the focus or the cursor do not.
    connect(txtAccountName_, &QLineEdit::textEdited, this,
            [this] { Run([this] { logic_.txtAccountName_KeyPress(); }); });
    // activated, like textEdited above, is emitted only for the user's own choices, so the
    // setCurrentIndex and setText calls in ShowForm never start a handler again.
    connect(comboAccount_, &QComboBox::activated, this,
            [this] { Run([this] { logic_.comboAccount_Click(); }); });
    connect(comboSecurity_, &QComboBox::activated, this,
            [this] { Run([this] { logic_.comboSecurity_Click(); }); });
    // The empty handler still goes through Run: TakeTexts copies the new choice into form.LogIn
    // and ShowForm then enables the OAuth fields only for OAuth2.
    connect(comboLogIn_, &QComboBox::activated, this, [this] { Run([] {}); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Run([this] { logic_.cmdApply_Click(); }); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { Run([this] { logic_.cmdDelete_Click(); }); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Run([this] { logic_.cmdOK_Click(); }); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Run([this] { logic_.cmdCancel_Click(); }); });
    // Help bypasses Run and leaves the form untouched.
    connect(cmdHelp_, &QPushButton::clicked, this,
            [this] { help_.ActivateHelpString(HelpViewer::HelpPartialKey, "Account Configuration"); });
}

// Form_Load comes first and ShowForm fills the widgets before centring, so the dialog is centred
// at its filled size; if Form_Load closes the form, exec is skipped and the dialog is never shown.
void AccountConfigDialog::ShowCentredModal() {
    logic_.Form_Load();
    ShowForm();
    CentreOnWindow(*this, mainWindow_);
    if (!logic_.Form().Closed)
        exec();
}

// The order matters: the handler must see what was typed, and the window must show whatever the
// handler changed, including a close.
template <typename Handler> void AccountConfigDialog::Run(Handler handler) {
    TakeTexts();
    handler();
    ShowForm();
}

// A combo with no current item (index -1) gives an empty selected account; password boxes go
// through BoxText so their stored bytes are kept.
void AccountConfigDialog::TakeTexts() {
    AccountConfigForm& form = logic_.Form();
    form.NewAccountName = FromQt(txtAccountName_->text());
    form.SelectedAccount =
        comboAccount_->currentIndex() < 0 ? std::string() : FromQt(comboAccount_->currentText());
    for (std::size_t k = 0; k < boxes_.size(); ++k)
        form.Boxes[k].Text = BoxText(k);
    form.Security = comboSecurity_->currentIndex();
    form.LogIn = comboLogIn_->currentIndex();
    form.OAuth = oauth_->Settings();
}

bool AccountConfigDialog::IsPasswordBox(std::size_t k) {
    return k == Index(DetailBox::Password1) || k == Index(DetailBox::Password2);
}

// Passwords go as typed (UTF-8), or as the bytes stored while their text is unchanged.
std::string AccountConfigDialog::BoxText(std::size_t k) const {
    return IsPasswordBox(k) ? PasswordFromQt(boxes_[k]->text(), shownPasswords_[k])
                            : FromQt(boxes_[k]->text());
}

// The form is the source: each widget is brought to its state, but texts and the account list are
// replaced only when they differ.
void AccountConfigDialog::ShowForm() {
    AccountConfigForm& form = logic_.Form();
    // setText moves the cursor to the end and clears the undo history, so the name box is left
    // alone while it already matches.
    if (FromQt(txtAccountName_->text()) != form.NewAccountName)
        txtAccountName_->setText(ToQt(form.NewAccountName));

    QStringList names;
    for (const std::string& name : form.AccountNames)
        names.push_back(ToQt(name));
    QStringList shown;
    for (int k = 0; k < comboAccount_->count(); ++k)
        shown.push_back(comboAccount_->itemText(k));
    // The list is rebuilt only when names or their order differ; clear drops the selection, which
    // the next step sets again anyway.
    if (shown != names) {
        comboAccount_->clear();
        comboAccount_->addItems(names);
    }
    // An empty selection gives -1, and so does a name not in the list, since findText returns -1
    // for it; either way no account is shown as selected.
    comboAccount_->setCurrentIndex(
        form.SelectedAccount.empty() ? -1 : comboAccount_->findText(ToQt(form.SelectedAccount)));

    frameDetails_->setEnabled(form.DetailsEnabled);
    comboSecurity_->setCurrentIndex(form.Security);
    comboLogIn_->setCurrentIndex(form.LogIn);
    // The OAuth fields are enabled only for the OAuth2 log-in, and a disabled frameDetails_
    // disables them with every other detail control.
    oauth_->Show(form.OAuth, form.LogIn == AccountLogIn::OAuth2);
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        const DetailBoxState& state = form.Boxes[k];
        QLineEdit* box = boxes_[k];
        // For a password box BoxText returns the stored bytes while its text is unchanged, so an
        // unchanged password compares equal and is not rewritten.
        if (BoxText(k) != state.Text) {
            box->setText(IsPasswordBox(k) ? PasswordToQt(state.Text) : ToQt(state.Text));
            // Recorded for every rewritten box, but read only for the password boxes.
            shownPasswords_[k] = state.Text;
        }
        box->setEnabled(state.Enabled);
        PaintTextBox(box, state.Grey);
        labels_[k]->setEnabled(state.LabelEnabled);
    }

    // At most one of OK and Apply is the default; any other DefaultButton value leaves neither as
    // the default.
    cmdOK_->setDefault(form.DefaultButton == ConfigControl::cmdOK);
    cmdApply_->setDefault(form.DefaultButton == ConfigControl::cmdApply);
    // Focus moves once per request: Focus is reset to None, so later calls of ShowForm leave the
    // focus where the user put it.
    if (QWidget* focus = Control(form.Focus))
        focus->setFocus(Qt::OtherFocusReason);
    form.Focus = ConfigControl::None;
    // The isVisible check keeps this from acting during ShowCentredModal before exec; there a
    // closed form skips exec instead.
    if (form.Closed && isVisible())
        accept();
}

// Maps the form's control names to widgets; None gives nullptr, and ShowForm then moves no focus.
QWidget* AccountConfigDialog::Control(ConfigControl control) const {
    switch (control) {
    case ConfigControl::txtAccountName:
        return txtAccountName_;
    case ConfigControl::txtServer:
        return boxes_[Index(DetailBox::Server)];
    case ConfigControl::txtPort:
        return boxes_[Index(DetailBox::Port)];
    case ConfigControl::txtLoginName:
        return boxes_[Index(DetailBox::Login)];
    case ConfigControl::txtPassword1:
        return boxes_[Index(DetailBox::Password1)];
    case ConfigControl::txtPassword2:
        return boxes_[Index(DetailBox::Password2)];
    case ConfigControl::cmdApply:
        return cmdApply_;
    case ConfigControl::cmdOK:
        return cmdOK_;
    case ConfigControl::None:
        break;
    }
    return nullptr;
}

// Esc presses Cancel, with its checks; the close box just closes.
void AccountConfigDialog::keyPressEvent(QKeyEvent* event) {
    // Esc with any modifier, and every other key, goes to QDialog; Enter there presses whichever
    // button ShowForm made the default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelnor
