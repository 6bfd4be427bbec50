#pragma once
// frmAbout: the About box, opened by Help, "&About". A fixed dialog with the
// program's icon, name, version and build date, the credits, the socket
// stack's description and where to report problems; its texts come from
// session/AboutTexts. OK answers both Enter and Esc.

#include "failure/ErrorTrap.h"
#include "platform/SocketTransport.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace pelnor {

class MainWindow;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* mainWindow);

    // Fills the version, build and credit labels.
    void Fill();
    // lblWinsock: the description, or "No Winsock loaded" when it is empty.
    void SetStackDescription(const std::string& description);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblAbout2_ = nullptr;
    QLabel* lblAbout3_ = nullptr;
    QLabel* lblAcknowledgements_ = nullptr;
    QLabel* lblWinsock_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

// Help, "&About": with "Always On Top" on, the main window leaves the topmost
// band; the box is shown modally over the main window and discarded when it
// closes. socket: the program's transport, nullptr when there is none yet.
void mnuAbout_Click(MainWindow& window, const SocketTransport* socket, FatalErrorReporter& fatal);

} // namespace pelnor
