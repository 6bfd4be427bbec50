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

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* TextBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A labelled text box as one row of a form.
void Row(QFormLayout* form, const char* labelName, const char* caption, const char* boxName,
         QWidget* parent) {
    QLabel* label = Label(labelName, caption, parent);
    QLineEdit* box = TextBox(boxName, parent);
    label->setBuddy(box);
    form->addRow(label, box);
}

// Each tab holds one frame; the tab's controls go into the frame's layout.
QGroupBox* Tab(QTabWidget* tabs, const char* caption, const char* frameName, const char* frameCaption) {
    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QString::fromLatin1(frameCaption), page);
    frame->setObjectName(QString::fromLatin1(frameName));
    pageLayout->addWidget(frame);
    tabs->addTab(page, QString::fromLatin1(caption));
    return frame;
}

void Checks(QGroupBox* frame, std::initializer_list<std::pair<const char*, const char*>> boxes) {
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [name, caption] : boxes)
        layout->addWidget(Check(name, caption, frame));
    layout->addStretch();
}

} // namespace

AccountOptionsDialog::AccountOptionsDialog(QWidget* mainWindow, AccountOptionsForm& form, HelpViewer& help)
    : SettingsDialog(mainWindow), form_(form), help_(help) {
    setObjectName(QStringLiteral("frmAcOpt"));
    setWindowTitle(QStringLiteral("POP3 Pelnor - Account Options"));
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label("lblOptionsFor", "Options for Account: ", this));
    nameRow->addWidget(Label("lblAccountName", "", this));
    nameRow->addStretch();
    layout->addLayout(nameRow);

    tabOptions_ = new QTabWidget(this);
    tabOptions_->setObjectName(QStringLiteral("tabOptions"));
    tabOptions_->setUsesScrollButtons(false); // six tabs in one row
    layout->addWidget(tabOptions_);
    BuildMailerTab(Tab(tabOptions_, "Mailer", "frameMailer", "Controlling Another Mail Program"));
    Checks(Tab(tabOptions_, "Retrieve", "frameRetrieve", "Data Retrieved from the POP3 Server"),
           {{"chkRetrieveSizes", "Retrieve Message Sizes"},
            {"chkRetrieveHeaders", "Retrieve Headers"},
            {"chkRetrieveEnvelope", "Retrieve SMTP Envelopes"}});
    Checks(Tab(tabOptions_, "Mail List", "frameMailList", "Fields Displayed in the Mail List"),
           {{"chkDate", "Date"},
            {"chkTime", "Time"},
            {"chkFrom", "From"},
            {"chkTo", "To"},
            {"chkEnvFrom", "Envelope From"},
            {"chkEnvTo", "Envelope To"},
            {"chkSubject", "Subject"}});

    QGroupBox* saving = Tab(tabOptions_, "Saving", "frameSaving", "Saving Messages");
    auto* savingLayout = new QVBoxLayout(saving);
    auto* savingForm = new QFormLayout;
    Row(savingForm, "lblSavingDirectory", "Directory:", "txtSavingDirectory", saving);
    Row(savingForm, "lblSavingFilename", "File Name:", "txtSavingFilename", saving);
    savingLayout->addLayout(savingForm);
    savingLayout->addWidget(Check("chkSavingAuto", "Use Automatic File Names", saving));
    savingLayout->addStretch();

    QGroupBox* kill = Tab(tabOptions_, "Mail Kill", "frameMailKill", "Mail Kill Options");
    auto* killLayout = new QVBoxLayout(kill);
    killLayout->addWidget(Label("lblApplyAccept", "Apply 'Accept' criteria to:", kill));
    killLayout->addWidget(Check("chkHeaders", "Headers", kill));
    killLayout->addWidget(Check("chkEnvelope", "SMTP Envelope", kill));
    killLayout->addStretch();

    QGroupBox* server = Tab(tabOptions_, "Server", "frameServer", "Server Options");
    auto* serverLayout = new QVBoxLayout(server);
    serverLayout->addWidget(Check("chkEnv", "Server supports *ENV", server));
    serverLayout->addWidget(Check("chkTop", "Server supports TOP n 0", server));
    serverLayout->addWidget(Check("chkPipelining", "Server supports pipelining", server));
    serverLayout->addWidget(Label("lblSeeManual", "See the manual for details of these options", server));
    serverLayout->addStretch();

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = DialogButton(QStringLiteral("&OK"), "cmdOK", this);
    cancelButton_ = DialogButton(QStringLiteral("&Cancel"), "cmdCancel", this);
    QPushButton* helpButton = DialogButton(QStringLiteral("&Help"), "cmdHelp", this);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(helpButton);
    layout->addLayout(buttons);
    MakeFixedDialog(*this);

    AddControls();
    connect(ok, &QPushButton::clicked, this, [this] {
        form_.cmdOK_Click(tabOptions_->currentIndex());
        EndWithOk();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        form_.cmdCancel_Click();
        EndWithCancel();
    });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { help_.ActivateHelpString(HelpViewer::HelpPartialKey, "Account Options"); });
}

// Tab 0 from top to bottom: the program to start, the wait, the command to send.
void AccountOptionsDialog::BuildMailerTab(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(Check("chkStartProgram", "Start another program on disconnection", frame));
    auto* program = new QFormLayout;
    Row(program, "lblStartProgramName", "Program Path:", "txtStartProgramName", frame);
    Row(program, "lblStartProgramDirectory", "Working Directory:", "txtStartProgramDirectory", frame);
    layout->addLayout(program);

    auto* wait = new QHBoxLayout;
    wait->addWidget(Check("chkWaitTime", "Wait for", frame));
    QLineEdit* seconds = TextBox("txtWaitTime", frame);
    seconds->setMaximumWidth(seconds->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    wait->addWidget(seconds);
    wait->addWidget(Label("lblWaitTime", "seconds before sending command", frame));
    wait->addStretch();
    layout->addLayout(wait);

    layout->addWidget(Check("chkCommandString", "Send command to another program on disconnection", frame));
    auto* mailer = new QFormLayout;
    Row(mailer, "lblMailerName", "Program Title Bar:", "txtMailerName", frame);
    auto* keys = new QHBoxLayout;
    keys->addWidget(Check("chkALT", "ALT", frame));
    keys->addWidget(Check("chkCTRL", "CTRL", frame));
    QLineEdit* keysBox = TextBox("txtKeys", frame);
    keys->addWidget(keysBox);
    QLabel* keysLabel = Label("lblKeys", "Keys to be Sent:", frame);
    keysLabel->setBuddy(keysBox);
    mailer->addRow(keysLabel, keys);
    layout->addLayout(mailer);
    layout->addStretch();
}

// Every control that writes a field forwards its changes to the form.
void AccountOptionsDialog::AddControls() {
    for (const AccountOptionControl& control : AccountOptionControls()) {
        const std::string name = control.Name;
        if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(control.Name))) {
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
    findChild<QLabel*>(QStringLiteral("lblAccountName"))->setText(ToQt(form_.AccountName()));
    form_.Form_Load([this] {
        for (const AccountOptionControl& control : AccountOptionControls()) {
            const std::string name = control.Name;
            if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(control.Name)))
                box->setChecked(form_.Ticked(name));
            else if (auto* text = findChild<QLineEdit*>(QString::fromLatin1(control.Name)))
                text->setText(ToQt(form_.Text(name)));
        }
    });
    ApplyEnabling();
    tabOptions_->setCurrentIndex(form_.FirstTab());
}

void AccountOptionsDialog::ApplyEnabling() {
    for (QWidget* widget : findChildren<QWidget*>()) {
        const std::string name = FromQt(widget->objectName());
        if (name.rfind("chk", 0) != 0 && name.rfind("txt", 0) != 0 && name.rfind("lbl", 0) != 0)
            continue;
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            SetTextBoxOn(box, form_.Enabled(name));
        else
            widget->setEnabled(form_.Enabled(name));
    }
}

} // namespace pelnor
