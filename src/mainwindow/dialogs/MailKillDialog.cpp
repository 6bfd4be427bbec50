/*
 * Builds the mail kill dialog as a grid of switches and byte limits above a three-tab bar and the
 * OK, Cancel and Help row. The bar sits over one shared pair of Accept and Kill frames, and every
 * edit is forwarded to MailKillForm. After a switch changes, ApplyEnabling asks the form, control
 * by control, whether each named control is on. A tab change tells the form first; ShowTab then
 * refills both frames' captions and lists from the form, because the same two SimpleCombo controls
 * serve all three tabs. The close box, Esc and Cancel all run the form's cancel handler.
 */
#include "mainwindow/dialogs/MailKillDialog.h"

#include "mainwindow/dialogs/SimpleCombo.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelnor {

namespace {

// Labels, check boxes and frames have blue text; the note under them black.
void Blue(QWidget* widget) {
    // SetCaptionColour leaves the disabled colours to the style, so a blue caption greys with its
    // control.
    SetCaptionColour(widget, QColor(0, 0, 255));
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    Blue(label);
    return label;
}

// The size and kill-unknown boxes have no caption: the text is a label beside them.
QCheckBox* Check(const char* name, QWidget* parent, const char* caption = "") {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    // The caption-less boxes stay the width of the indicator instead of stretching across their
    // grid cell.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // no wider than what it shows
    Blue(box);
    return box;
}

QLineEdit* BytesBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A fixed width of ten '0' characters in the box's font plus 12 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return box;
}

} // namespace

MailKillDialog::MailKillDialog(QWidget* mainWindow, MailKillForm& form, HelpViewer& help)
    : SettingsDialog(mainWindow), form_(form), help_(help) {
    setObjectName(QStringLiteral("frmMailKill"));
    setWindowTitle(QStringLiteral("POP3 Pelnor -  Mail Kill Configuration"));
    auto* layout = new QVBoxLayout(this);
    BuildSwitches(layout);

    tabKill_ = new QTabBar(this);
    tabKill_->setObjectName(QStringLiteral("TabKill"));
    // Only the tabs are drawn; the framed page below serves as the tab area.
    tabKill_->setDrawBase(false);
    for (const char* caption : {"Senders", "Subjects", "Addressees"})
        tabKill_->addTab(QString::fromLatin1(caption));
    layout->addWidget(tabKill_);
    // The two frames lie over the tab area, the same frames for every tab.
    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    auto* sides = new QHBoxLayout(page);
    // BuildSide also stores each side's SimpleCombo in comboAccept_ or comboKill_.
    frameAccept_ = BuildSide(KillSide::Accept, page);
    frameKill_ = BuildSide(KillSide::Kill, page);
    sides->addWidget(frameAccept_);
    sides->addWidget(frameKill_);
    layout->addWidget(page);

    // OK is kept so Apply can make it the default button again after Enter has applied an entry.
    ok_ = AddOkCancelHelp(
        layout, [this] { form_.cmdOK_Click(); }, [this] { form_.cmdCancel_Click(); },
        [this] { help_.ActivateHelpString(HelpViewer::HelpPartialKey, "Mail Kill Configuration"); });
    MakeFixedDialog(*this);

    // The form learns the new tab before ShowTab reads that tab's captions and entries from it.
    connect(tabKill_, &QTabBar::currentChanged, this, [this](int tab) {
        form_.TabKill_Click(tab);
        ShowTab();
    });
}

void MailKillDialog::BuildSwitches(QVBoxLayout* layout) {
    auto* grid = new QGridLayout;
    QCheckBox* active = Check("chkActive", this, "Mail Kill Active");
    grid->addWidget(active, 0, 0);
    // An empty spacer column of at least 12 pixels between the Active box and the size rows.
    grid->setColumnMinimumWidth(1, 12);
    const struct {
        const char* Check;
        const char* Label;
        const char* Caption;
        const char* Box;
        const char* Unit;
    } rows[] = {
        {"chkSize", "lblSize1", "Kill messages longer than", "txtBytes", "lblSize2"},
        {"chkSizeExact", "lblsize3", "Kill all messages of size", "txtExactBytes", "lblsize4"},
    };
    int row = 0;
    for (const auto& r : rows) {
        // The captions are labels beside the switches and boxes: they name them for assistive technology.
        QCheckBox* check = Check(r.Check, this);
        check->setAccessibleName(QString::fromLatin1(r.Caption));
        grid->addWidget(check, row, 2);
        QLabel* caption = Label(r.Label, r.Caption, this);
        grid->addWidget(caption, row, 3);
        QWidget* box = BytesBox(r.Box, this);
        // Links the caption label to the byte box.
        caption->setBuddy(box);
        grid->addWidget(box, row, 4);
        grid->addWidget(Label(r.Unit, "characters", this), row, 5);
        ++row;
    }
    QCheckBox* unknown = Check("chkKillUnknown", this);
    unknown->setAccessibleName(QStringLiteral("Kill all messages which don't match 'Accept' criteria"));
    grid->addWidget(unknown, row, 2);
    // The label spans columns 3 to 5, as wide as a size row's caption, box and unit together.
    grid->addWidget(Label("lblKillUnknown", "Kill all messages which don't match 'Accept' criteria", this),
                    row, 3, 1, 3);
    auto* note = new QLabel(QStringLiteral("See also the Mail Kill tab in Account Options"), this);
    note->setObjectName(QStringLiteral("lblSeeAccountOptions"));
    // The note sits on the row below, in the same columns, and keeps the default text colour.
    grid->addWidget(note, row + 1, 3, 1, 3);
    layout->addLayout(grid);

    connect(active, &QCheckBox::toggled, this, [this](bool on) {
        form_.chkActive_Click(on);
        // Every switch change recomputes the enabling, because the form's rules depend on the
        // switches.
        ApplyEnabling();
    });
    const struct {
        const char* Name;
        void (MailKillForm::*Click)(bool);
    } checks[] = {{"chkSize", &MailKillForm::chkSize_Click},
                  {"chkSizeExact", &MailKillForm::chkSizeExact_Click},
                  {"chkKillUnknown", &MailKillForm::chkKillUnknown_Click}};
    for (const auto& check : checks) {
        // A copy of the member-function pointer goes into the lambda, so each of the three
        // connections calls its own form handler.
        const auto click = check.Click;
        connect(findChild<QCheckBox*>(QString::fromLatin1(check.Name)), &QCheckBox::toggled, this,
                [this, click](bool on) {
                    (form_.*click)(on);
                    ApplyEnabling();
                });
    }
    connect(findChild<QLineEdit*>(QStringLiteral("txtBytes")), &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtBytes_Change(FromQt(text)); });
    connect(findChild<QLineEdit*>(QStringLiteral("txtExactBytes")), &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtExactBytes_Change(FromQt(text)); });
}

// One side's frame: its list with the text box over it, then Apply and Delete.
QGroupBox* MailKillDialog::BuildSide(KillSide side, QWidget* parent) {
    const bool accept = side == KillSide::Accept;
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(accept ? QStringLiteral("frameAccept") : QStringLiteral("frameKill"));
    Blue(frame);
    auto* layout = new QVBoxLayout(frame);
    auto* combo =
        new SimpleCombo(accept ? QStringLiteral("comboAccept") : QStringLiteral("comboKill"), frame);
    layout->addWidget(combo);
    // The frame's caption changes with the tab; these names say which list a reader is in.
    combo->Edit()->setAccessibleName(accept ? QStringLiteral("Accept criterion")
                                            : QStringLiteral("Kill criterion"));
    combo->List()->setAccessibleName(accept ? QStringLiteral("Accept criteria")
                                            : QStringLiteral("Kill criteria"));
    auto* buttons = new QHBoxLayout;
    QPushButton* apply = DialogButton(accept ? QStringLiteral("&Apply") : QStringLiteral("A&pply"),
                                      accept ? "cmdApplyAccept" : "cmdApplyKill", frame);
    QPushButton* remove = DialogButton(accept ? QStringLiteral("&Delete") : QStringLiteral("De&lete"),
                                       accept ? "cmdDeleteAccept" : "cmdDeleteKill", frame);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    (accept ? comboAccept_ : comboKill_) = combo;

    // Typing in the box makes its Apply the default, so Enter applies the text.
    connect(combo, &SimpleCombo::Edited, apply, [apply] { apply->setDefault(true); });
    connect(apply, &QPushButton::clicked, this, [this, side] { Apply(side); });
    connect(remove, &QPushButton::clicked, this, [this, side] { Delete(side); });
    return frame;
}

void MailKillDialog::Load() {
    form_.Form_Load([this] {
        const KillRules& rules = form_.Rules();
        // Only a stored 1 checks a switch. Each setChecked that changes a state also runs that
        // switch's handler, including ApplyEnabling.
        findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(rules.OptMailKill == 1);
        findChild<QCheckBox*>(QStringLiteral("chkSize"))->setChecked(rules.OptKillSize == 1);
        findChild<QCheckBox*>(QStringLiteral("chkSizeExact"))->setChecked(rules.OptKillSizeExact == 1);
        findChild<QCheckBox*>(QStringLiteral("chkKillUnknown"))->setChecked(rules.OptKillUnknown == 1);
        findChild<QLineEdit*>(QStringLiteral("txtBytes"))->setText(QString::number(rules.OptBytesKill));
        findChild<QLineEdit*>(QStringLiteral("txtExactBytes"))
            ->setText(QString::number(rules.OptBytesKillExact));
    });
    // Called here as well, since setChecked emits nothing when a state is already what it is set
    // to.
    ApplyEnabling();
    {
        // The blocker keeps currentChanged from calling TabKill_Click; the frames are refreshed by
        // the direct ShowTab call below.
        const QSignalBlocker quiet(tabKill_); // the form already holds the first tab
        tabKill_->setCurrentIndex(form_.Tab());
    }
    ShowTab();
}

void MailKillDialog::reject() {
    // Esc does not come here: it clicks the Cancel button, whose handler also runs cmdCancel_Click
    // and then EndWithCancel. Both paths end as Cancel.
    form_.cmdCancel_Click();
    EndWithCancel();
}

void MailKillDialog::ShowTab() {
    for (const KillSide side : {KillSide::Accept, KillSide::Kill}) {
        (side == KillSide::Accept ? frameAccept_ : frameKill_)->setTitle(ToQt(form_.FrameCaption(side)));
        QStringList items;
        for (const std::string& entry : form_.Entries(side))
            items << QString::fromStdString(entry);
        Combo(side)->SetItems(items);
        // The text box is cleared, so a half-typed entry from another tab is not carried over.
        Combo(side)->SetText(QString());
    }
}

// The controls the enabling rules name; OK, Cancel and Help are always on.
void MailKillDialog::ApplyEnabling() {
    // These strings must match the object names given in BuildSwitches and BuildSide exactly,
    // including lblsize3 and lblsize4 with their lower-case s.
    static const QStringList names = {"chkSize",        "lblSize1",       "txtBytes",        "lblSize2",
                                      "chkSizeExact",   "lblsize3",       "txtExactBytes",   "lblsize4",
                                      "chkKillUnknown", "lblKillUnknown", "TabKill",         "frameAccept",
                                      "comboAccept",    "cmdApplyAccept", "cmdDeleteAccept", "frameKill",
                                      "comboKill",      "cmdApplyKill",   "cmdDeleteKill"};
    for (const QString& name : names) {
        QWidget* widget = findChild<QWidget*>(name);
        // Text boxes go through SetTextBoxOn, so they grey as well as disable. A name with no
        // matching widget is skipped.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            SetTextBoxOn(box, form_.Enabled(FromQt(name)));
        else if (widget)
            widget->setEnabled(form_.Enabled(FromQt(name)));
    }
}

void MailKillDialog::Apply(KillSide side) {
    SimpleCombo* combo = Combo(side);
    // The form decides the outcome from the text typed into this side's box.
    const ListEdit result = form_.cmdApply_Click(side, combo->Text().toStdString());
    // NoText leaves the list untouched and puts the focus back in the box.
    if (result == ListEdit::NoText) {
        combo->setFocus();
        return;
    }
    QStringList items;
    for (const std::string& entry : form_.Entries(side))
        items << QString::fromStdString(entry);
    combo->SetItems(items);
    combo->SetText(QString());
    // OK takes back the default role it lost while the text was being typed.
    ok_->setDefault(true);
}

void MailKillDialog::Delete(KillSide side) {
    SimpleCombo* combo = Combo(side);
    const ListEdit result = form_.cmdDelete_Click(side, combo->Text().toStdString());
    // NoText puts the focus back in the box. Any result other than Done leaves the list and the
    // typed text as they are.
    if (result == ListEdit::NoText)
        combo->setFocus();
    if (result != ListEdit::Done)
        return;
    QStringList items;
    for (const std::string& entry : form_.Entries(side))
        items << QString::fromStdString(entry);
    combo->SetItems(items);
    combo->SetText(QString());
}

} // namespace pelnor
