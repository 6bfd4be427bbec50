/*
 * Builds the six-tab account options window and links each control to AccountOptionsForm through
 * the control's object name. AddControls wires every check box and text box named in
 * AccountOptionControls to the form's Click or Change, and a tick also reapplies the enabling
 * rules. Load fills the widgets from the form inside Form_Load's callback, then applies the
 * enabling and opens the form's first tab. ApplyEnabling asks the form about every widget whose
 * name starts with chk, txt or lbl. The constructor builds and wires everything, so Load must be
 * called after it.
 */
#include "mainwindow/dialogs/AccountOptionsDialog.h"

#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelnor {

namespace {

// A labelled text box as one row of a form.
void Row(QFormLayout* form, const char* labelName, const char* caption, const char* boxName,
         QWidget* parent) {
    // The buddy relation lets the caption's shortcut move the focus to the box.
    QLabel* label = NamedLabel(labelName, caption, parent);
    QLineEdit* box = NamedTextBox(boxName, parent);
    label->setBuddy(box);
    form->addRow(label, box);
}

// The checks run top to bottom in the order given, and the closing stretch keeps them at the top
// of the frame.
void Checks(QGroupBox* frame, std::initializer_list<std::pair<const char*, const char*>> boxes) {
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [name, caption] : boxes)
        layout->addWidget(NamedCheck(name, caption, frame));
    layout->addStretch();
}

} // namespace

AccountOptionsDialog::AccountOptionsDialog(QWidget* mainWindow, AccountOptionsForm& form, HelpViewer& help)
    : SettingsDialog(mainWindow), form_(form), help_(help) {
    setObjectName(QStringLiteral("frmAcOpt"));
    setWindowTitle(QStringLiteral("POP3 Pelnor - Account Options"));
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(NamedLabel("lblOptionsFor", "Options for Account: ", this));
    // Starts empty; Load puts the account's name here, finding the label by this object name.
    nameRow->addWidget(NamedLabel("lblAccountName", "", this));
    nameRow->addStretch();
    layout->addLayout(nameRow);

    tabOptions_ = new QTabWidget(this);
    tabOptions_->setObjectName(QStringLiteral("tabOptions"));
    tabOptions_->setAccessibleName(QStringLiteral("Account options"));
    tabOptions_->setUsesScrollButtons(false); // six tabs in one row
    layout->addWidget(tabOptions_);
    // FramedTab is called once per tab, in the order Mailer, Retrieve, Mail List, Saving, Mail
    // Kill, Server; the tab index handed to cmdOK_Click and taken from FirstTab counts in this
    // sequence.
    BuildMailerTab(FramedTab(tabOptions_, "Mailer", "frameMailer", "Controlling Another Mail Program"));
    Checks(FramedTab(tabOptions_, "Retrieve", "frameRetrieve", "Data Retrieved from the POP3 Server"),
           {{"chkRetrieveSizes", "Retrieve Message Sizes"},
            {"chkRetrieveHeaders", "Retrieve Headers"},
            {"chkRetrieveEnvelope", "Retrieve SMTP Envelopes"},
            {"chkCheckInBackground", "&Include in periodic checks"}});
    Checks(FramedTab(tabOptions_, "Mail List", "frameMailList", "Fields Displayed in the Mail List"),
           {{"chkDate", "Date"},
            {"chkTime", "Time"},
            {"chkFrom", "From"},
            {"chkTo", "To"},
            {"chkEnvFrom", "Envelope From"},
            {"chkEnvTo", "Envelope To"},
            {"chkSubject", "Subject"}});

    QGroupBox* saving = FramedTab(tabOptions_, "Saving", "frameSaving", "Saving Messages");
    auto* savingLayout = new QVBoxLayout(saving);
    auto* savingForm = new QFormLayout;
    Row(savingForm, "lblSavingDirectory", "Directory:", "txtSavingDirectory", saving);
    Row(savingForm, "lblSavingFilename", "File Name:", "txtSavingFilename", saving);
    savingLayout->addLayout(savingForm);
    savingLayout->addWidget(NamedCheck("chkSavingAuto", "Use Automatic File Names", saving));
    savingLayout->addStretch();

    QGroupBox* kill = FramedTab(tabOptions_, "Mail Kill", "frameMailKill", "Mail Kill Options");
    auto* killLayout = new QVBoxLayout(kill);
    killLayout->addWidget(NamedLabel("lblApplyAccept", "Apply 'Accept' criteria to:", kill));
    killLayout->addWidget(NamedCheck("chkHeaders", "Headers", kill));
    killLayout->addWidget(NamedCheck("chkEnvelope", "SMTP Envelope", kill));
    killLayout->addWidget(NamedCheck("chkCheckKillRules", "Apply mail &kill rules during checks", kill));
    QCheckBox* deleteKilled = NamedCheck("chkCheckDeleteKilled", "and &delete without asking", kill);
    // Indented 20 pixels under the kill-rules check, whose caption it continues.
    deleteKilled->setContentsMargins(20, 0, 0, 0);
    killLayout->addWidget(deleteKilled);
    killLayout->addStretch();

    QGroupBox* server = FramedTab(tabOptions_, "Server", "frameServer", "Server Options");
    auto* serverLayout = new QVBoxLayout(server);
    serverLayout->addWidget(NamedCheck("chkEnv", "Server supports *ENV", server));
    serverLayout->addWidget(NamedCheck("chkTop", "Server supports TOP n 0", server));
    serverLayout->addWidget(NamedCheck("chkPipelining", "Server supports pipelining", server));
    serverLayout->addWidget(
        NamedLabel("lblSeeManual", "See the manual for details of these options", server));
    serverLayout->addStretch();

    AddOkCancelHelp(
        layout, [this] { form_.cmdOK_Click(tabOptions_->currentIndex()); },
        [this] { form_.cmdCancel_Click(); },
        [this] { help_.ActivateHelpString(HelpViewer::HelpPartialKey, "Account Options"); });
    MakeFixedDialog(*this);

    // Must run after every control exists, since controls are found by object name; one created
    // later would not be wired to the form.
    AddControls();
}

// Tab 0 from top to bottom: the program to start, the wait, the command to send.
void AccountOptionsDialog::BuildMailerTab(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(NamedCheck("chkStartProgram", "Start another program on disconnection", frame));
    auto* program = new QFormLayout;
    Row(program, "lblStartProgramName", "Program Path:", "txtStartProgramName", frame);
    Row(program, "lblStartProgramDirectory", "Working Directory:", "txtStartProgramDirectory", frame);
    layout->addLayout(program);

    auto* wait = new QHBoxLayout;
    wait->addWidget(NamedCheck("chkWaitTime", "Wait for", frame));
    QLineEdit* seconds = NamedTextBox("txtWaitTime", frame);
    // Wide enough for six '0' glyphs plus 12 pixels.
    seconds->setMaximumWidth(seconds->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    wait->addWidget(seconds);
    wait->addWidget(NamedLabel("lblWaitTime", "seconds before sending command", frame));
    wait->addStretch();
    layout->addLayout(wait);

    layout->addWidget(
        NamedCheck("chkCommandString", "Send command to another program on disconnection", frame));
    auto* mailer = new QFormLayout;
    Row(mailer, "lblMailerName", "Program Title Bar:", "txtMailerName", frame);
    auto* keys = new QHBoxLayout;
    keys->addWidget(NamedCheck("chkALT", "ALT", frame));
    keys->addWidget(NamedCheck("chkCTRL", "CTRL", frame));
    QLineEdit* keysBox = NamedTextBox("txtKeys", frame);
    keys->addWidget(keysBox);
    QLabel* keysLabel = NamedLabel("lblKeys", "Keys to be Sent:", frame);
    keysLabel->setBuddy(keysBox);
    mailer->addRow(keysLabel, keys);
    // Shown on every desktop, so a person who configures the keys on X11 learns
    // before moving to Wayland that they will not arrive there. A label takes no focus.
    QLabel* x11Only = NamedLabel("lblKeysNeedX11",
                                 "Keystrokes need an X11 session: on Wayland the program is started, "
                                 "but no keys are sent (the log says so).",
                                 frame);
    x11Only->setWordWrap(true);
    // The empty label text places the note in the field column, under the keys row.
    mailer->addRow(QString(), x11Only);
    layout->addLayout(mailer);
    layout->addStretch();
}

// Every control that writes a field forwards its changes to the form.
void AccountOptionsDialog::AddControls() {
    // A listed name with no matching check box or text box in the window is skipped; the name is
    // copied into a string so each lambda keeps its own.
    for (const AccountOptionControl& control : AccountOptionControls()) {
        const std::string name = control.Name;
        if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(control.Name))) {
            // Only a tick reapplies the enabling rules; typing in a text box changes its field but
            // leaves the enabling as it was.
            connect(box, &QCheckBox::toggled, this, [this, name](bool ticked) {
                form_.Click(name, ticked);
                ApplyEnabling();
            });
        } else if (auto* text = findChild<QLineEdit*>(QString::fromLatin1(control.Name))) {
            connect(text, &QLineEdit::textChanged, this,
                    [this, name](const QString& value) { form_.Change(name, FromQt(value)); });
        }
    }
}

void AccountOptionsDialog::Load() {
    // The label is looked up by the name it was given in the constructor.
    findChild<QLabel*>(QStringLiteral("lblAccountName"))->setText(ToQt(form_.AccountName()));
    // Setting the widgets here emits toggled and textChanged, so the handlers wired by AddControls
    // run for each control as it is filled.
    form_.Form_Load([this] {
        for (const AccountOptionControl& control : AccountOptionControls()) {
            const std::string name = control.Name;
            if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(control.Name)))
                box->setChecked(form_.Ticked(name));
            else if (auto* text = findChild<QLineEdit*>(QString::fromLatin1(control.Name)))
                text->setText(ToQt(form_.Text(name)));
        }
    });
    // Runs once after the whole fill, so the enabling reflects every loaded value.
    ApplyEnabling();
    tabOptions_->setCurrentIndex(form_.FirstTab());
}

void AccountOptionsDialog::ApplyEnabling() {
    // findChildren searches all descendants, the tab pages included; names without a chk, txt or
    // lbl prefix, such as the frames, the tab widget and the buttons, are skipped.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const std::string name = FromQt(widget->objectName());
        if (name.rfind("chk", 0) != 0 && name.rfind("txt", 0) != 0 && name.rfind("lbl", 0) != 0)
            continue;
        // Text boxes are switched through SetTextBoxOn; check boxes and labels simply take
        // setEnabled.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            SetTextBoxOn(box, form_.Enabled(name));
        else
            widget->setEnabled(form_.Enabled(name));
    }
}

} // namespace pelnor
