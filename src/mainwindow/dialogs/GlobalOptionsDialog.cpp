/*
 * Builds the global options dialog as six tabs and forwards each edit to GlobalOptionsForm as it
 * happens. The OK handler also passes the current tab index to the form. Load asks the form to
 * fill the controls by finding them by object name. So the names built in BuildTabs, group name
 * plus index for option buttons and fixed names for the rest, must match the names the form's
 * groups use.
 */
#include "mainwindow/dialogs/GlobalOptionsDialog.h"

#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelnor {

namespace {

QLineEdit* NumberBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Caps the box at the width of seven '0' characters in its font plus 12 pixels.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    return box;
}

} // namespace

GlobalOptionsDialog::GlobalOptionsDialog(QWidget* mainWindow, GlobalOptionsForm& form, HelpViewer& help)
    : SettingsDialog(mainWindow), form_(form), help_(help) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("POP3 Pelnor - Global Options"));
    auto* layout = new QVBoxLayout(this);
    tabOptions_ = new QTabWidget(this);
    tabOptions_->setObjectName(QStringLiteral("tabOptions"));
    tabOptions_->setAccessibleName(QStringLiteral("Global options"));
    layout->addWidget(tabOptions_);
    BuildTabs();

    // OK hands the form the tab showing at the time, then SettingsDialog ends the dialog.
    AddOkCancelHelp(
        layout, [this] { form_.cmdOK_Click(tabOptions_->currentIndex()); },
        [this] { form_.cmdCancel_Click(); },
        [this] { help_.ActivateHelpString(HelpViewer::HelpPartialKey, "Global Options"); });
    // Called after AddOkCancelHelp, so the layout exists and the fixed-size constraint takes hold.
    MakeFixedDialog(*this);
}

void GlobalOptionsDialog::BuildTabs() {
    // A group of option buttons named Name0, Name1, ... in a frame's layout.
    const auto options = [this](QWidget* frame, QVBoxLayout* layout, const char* group,
                                std::initializer_list<const char*> captions) {
        // A QButtonGroup is exclusive by default, so one button of each group is checked at a
        // time.
        auto* buttons = new QButtonGroup(frame);
        int k = 0;
        for (const char* caption : captions) {
            auto* button = new QRadioButton(QString::fromLatin1(caption), frame);
            button->setObjectName(QString::fromLatin1(group) + QString::number(k));
            buttons->addButton(button, k++);
            layout->addWidget(button);
        }
        // Copied into a std::string, so the connection keeps its own name.
        const std::string name = group;
        // Switching buttons emits idToggled twice, once unchecking the old button and once
        // checking the new one. Only the checked call reaches OptionClick, so the form sees one
        // click per choice. Checking a button from Load emits it as well.
        connect(buttons, &QButtonGroup::idToggled, this, [this, name](int id, bool checked) {
            if (checked)
                form_.OptionClick(name, id);
        });
    };

    QGroupBox* doubleClick =
        FramedTab(tabOptions_, "Double Click", "frameDoubleClick", "Double Click on Message Action");
    auto* doubleClickLayout = new QVBoxLayout(doubleClick);
    options(doubleClick, doubleClickLayout, "optionDoubleClick",
            {"Display Message Headers", "Display Message", "Display Part Message", "Copy 'From' Field"});
    doubleClickLayout->addStretch();

    QGroupBox* part = FramedTab(tabOptions_, "Part Message", "framePartMessage", "Part Message");
    auto* partLayout = new QVBoxLayout(part);
    auto* lines = new QHBoxLayout;
    lines->addWidget(NamedLabel("lblDisplay", "Display", part));
    QLineEdit* linesBox = NumberBox("txtPartMessageLines", part);
    lines->addWidget(linesBox);
    lines->addWidget(NamedLabel("lblLines", "lines of Message", part));
    lines->addStretch();
    partLayout->addLayout(lines);
    options(part, partLayout, "optionPartMessage", {"Without the Headers", "With the Headers"});
    partLayout->addStretch();
    // textChanged fires on every keystroke and also on Load's setText, so the form sees the text
    // loaded into the box.
    connect(linesBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtPartMessageLines_Change(FromQt(text)); });

    QGroupBox* logs =
        FramedTab(tabOptions_, "Log Files", "frameLogFiles", "Log Files (Session and Mail Kill)");
    auto* logsLayout = new QVBoxLayout(logs);
    options(logs, logsLayout, "optionLogFile",
            {"Create new log files each time", "Append to existing log files"});
    auto* level = new QHBoxLayout;
    QLabel* levelLabel = NamedLabel("lblLoggingLevel", "Set Logging Level:", logs);
    QLineEdit* levelBox = NumberBox("txtLoggingLevel", logs);
    // Links the label to the level box.
    levelLabel->setBuddy(levelBox);
    level->addWidget(levelLabel);
    level->addWidget(levelBox);
    level->addStretch();
    logsLayout->addLayout(level);
    logsLayout->addStretch();
    connect(levelBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtLoggingLevel_Change(FromQt(text)); });

    QGroupBox* tabs =
        FramedTab(tabOptions_, "Account Tabs", "frameAccountTabs", "Appearance of Account Tabs");
    auto* tabsLayout = new QVBoxLayout(tabs);
    options(tabs, tabsLayout, "optionTabs", {"Single scrollable row of tabs", "Multiple rows of tabs"});
    auto* perRow = new QHBoxLayout;
    perRow->addWidget(NamedLabel("lblTabsPerRow", "Number of tabs per row", tabs));
    // This box and its label get no handler here, and Load hides them both.
    perRow->addWidget(NumberBox("txtTabsPerRow", tabs));
    perRow->addStretch();
    tabsLayout->addLayout(perRow);
    tabsLayout->addStretch();

    QGroupBox* misc =
        FramedTab(tabOptions_, "Miscellaneous", "frameMiscellaneous", "Miscellaneous functions");
    auto* miscLayout = new QVBoxLayout(misc);
    QCheckBox* resize = NamedCheck("chkAutoColumnResizing", "Resize mail list columns automatically", misc);
    QCheckBox* scroll = NamedCheck("chkAutoScroll", "Scroll the mail list automatically", misc);
    QCheckBox* toolbar = NamedCheck("chkToolbar", "Display the toolbar", misc);
    QCheckBox* keyring = NamedCheck("chkKeyring", "Keep passwords in the desktop's keyring", misc);
    miscLayout->addWidget(resize);
    miscLayout->addWidget(scroll);
    miscLayout->addWidget(toolbar);
    miscLayout->addWidget(keyring);
    miscLayout->addStretch();
    // Each check box sends its new state to its own handler on the form. Load's setChecked calls
    // fire these handlers too when the state changes.
    connect(resize, &QCheckBox::toggled, this, [this](bool on) { form_.chkAutoColumnResizing_Click(on); });
    connect(scroll, &QCheckBox::toggled, this, [this](bool on) { form_.chkAutoScroll_Click(on); });
    connect(toolbar, &QCheckBox::toggled, this, [this](bool on) { form_.chkToolbar_Click(on); });
    connect(keyring, &QCheckBox::toggled, this, [this](bool on) { form_.chkKeyring_Click(on); });

    // The sixth tab is a plain page with one label and no frame, built directly rather than
    // through FramedTab.
    auto* unused = new QWidget(tabOptions_);
    auto* unusedLayout = new QVBoxLayout(unused);
    unusedLayout->addWidget(NamedLabel("lblUnused", "This tab is reserved for future expansion", unused));
    unusedLayout->addStretch();
    tabOptions_->addTab(unused, QStringLiteral("Unused"));

    // Qt's tab bar has no rows: all six tabs are shown in one, none scrolled away.
    tabOptions_->setUsesScrollButtons(false);
}

void GlobalOptionsDialog::Load() {
    // The filling is passed to Form_Load as a callback, so Form_Load decides when the controls are
    // set.
    form_.Form_Load([this] {
        for (const GlobalOptionGroup& group : GlobalOptionGroups()) {
            const int selected = form_.SelectedButton(group.Name);
            // A negative index leaves every button of the group unchecked.
            if (selected >= 0)
                findChild<QRadioButton*>(QString::fromLatin1(group.Name) + QString::number(selected))
                    ->setChecked(true);
        }
        findChild<QLineEdit*>(QStringLiteral("txtPartMessageLines"))
            ->setText(ToQt(form_.PartMessageLinesText()));
        findChild<QLineEdit*>(QStringLiteral("txtLoggingLevel"))->setText(ToQt(form_.LoggingLevelText()));
        findChild<QLabel*>(QStringLiteral("lblTabsPerRow"))->setVisible(false);
        findChild<QLineEdit*>(QStringLiteral("txtTabsPerRow"))->setVisible(false);
        const GlobalOptions& options = form_.Options();
        // Only a stored 1 checks a box; any other value leaves it unchecked.
        findChild<QCheckBox*>(QStringLiteral("chkAutoColumnResizing"))
            ->setChecked(options.AutoResizeColumns == 1);
        findChild<QCheckBox*>(QStringLiteral("chkAutoScroll"))->setChecked(options.AutoScroll == 1);
        findChild<QCheckBox*>(QStringLiteral("chkToolbar"))->setChecked(options.ShowToolbar == 1);
        findChild<QCheckBox*>(QStringLiteral("chkKeyring"))->setChecked(options.KeyringPasswords == 1);
    });
    // Set after Form_Load, which supplies the tab index.
    tabOptions_->setCurrentIndex(form_.FirstTab());
}

} // namespace pelnor
