#include "mainwindow/dialogs/SettingsDialogs.h"

#include "config/StoredFile.h"
#include "mailkill/KillFile.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/dialogs/AccountOptionsDialog.h"
#include "mainwindow/dialogs/GlobalOptionsDialog.h"
#include "mainwindow/dialogs/MailKillDialog.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QCoreApplication>

namespace pelnor {

void SettingsDialogs::BeforeOpening() {
    parts_.Window.HideToolTip();
    parts_.Window.ReleaseTopmostForDialog();
}

// While connected, pelnor.ini that cannot be written (a full disk) is reported
// rather than the end of the program, which would lose the session and its marks;
// the old file stays whole.
void SettingsDialogs::SaveSettings() {
    if (!parts_.State.Session.Connected) {
        SaveIniFile(parts_.Ini);
        return;
    }
    try {
        ReplaceStoredFile(parts_.Ini.Path, IniFileText(parts_.Ini));
    } catch (const RuntimeError& failure) {
        parts_.Boxes.Show("Unable to write the settings to:" + parts_.Ini.Path + "\r\nError " +
                              std::to_string(failure.Number()) + ": " + ErrorDescriptionOf(failure.Number()),
                          BoxIcon::Critical);
    }
}

// It may be opened while connected: the options take effect at the next use.
void SettingsDialogs::mnuAccountOptions_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuAccountOptions_Click", [&] {
        BeforeOpening();
        MainWindow& window = parts_.Window;
        AccountOptionsForm form(parts_.State, window, window, parts_.Fatal, [&window] {
            const QAction* copy = window.Action(MenuItem::Copy);
            return copy && copy->isEnabled();
        });
        AccountOptionsDialog dialog(&window, form, parts_.Help);
        dialog.Load();
        dialog.exec();
        SaveSettings();
    });
}

void SettingsDialogs::mnuOptions_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuOptions_Click", [&] {
        BeforeOpening();
        GlobalOptionsForm form(parts_.State, parts_.Window, parts_.Window, parts_.Window, parts_.Fatal);
        form.SetExecutablePath(FromQt(QCoreApplication::applicationFilePath()));
        GlobalOptionsDialog dialog(&parts_.Window, form, parts_.Help);
        dialog.Load();
        dialog.exec();
        SaveSettings();
    });
}

void SettingsDialogs::mnuKillConfig_Click() {
    Trapped(parts_.Fatal, "frmMain", "mnuKillConfig_Click", [&] {
        BeforeOpening();
        // No trace (/I): the lists live in memory only.
        MailKillForm form(parts_.Kill, parts_.Boxes, parts_.Fatal,
                          parts_.State.Options.NoTraceMode ? std::string()
                                                           : parts_.State.PathInProgramFolder(KillFileName));
        form.ReportWriteFailuresWhile([this] { return parts_.State.Session.Connected; });
        MailKillDialog dialog(&parts_.Window, form, parts_.Help);
        dialog.Load();
        dialog.exec();
        SaveSettings();
    });
}

} // namespace pelnor
