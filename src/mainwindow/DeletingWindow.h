#pragma once
// frmDeleting: the non-modal "Please wait ..." window shown while DELE commands
// run. Closing it by any means sets the session's DeletionCancelled.

#include "session/MailboxRecords.h"
#include "views/DeletionWindow.h"

#include <QDialog>

namespace pelnor {

class DeletingWindow : public QDialog, public DeletionWindow {
    Q_OBJECT

public:
    DeletingWindow(QWidget* mainWindow, Pop3Session& session);

    void ShowCentred() override;
    void Unload() override;
    bool IsShown() const override { return isVisible(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc and the Cancel button

private:
    QWidget* mainWindow_;
    Pop3Session& session_;
};

} // namespace pelnor
