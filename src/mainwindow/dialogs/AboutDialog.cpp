/*
 * Builds the modal About box: the program's icon and name, the version and build lines, credits,
 * the socket stack line, a contact line and OK. The constructor lays out the fixed parts; Fill and
 * SetStackDescription set the changing texts before exec. mnuAbout_Click runs the whole inside
 * error traps, first releasing the main window's topmost state so the box is not hidden.
 */
#include "mainwindow/dialogs/AboutDialog.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/dialogs/DialogLook.h"
#include "mainwindow/pictures/Pictures.h"
#include "platform/qt/QtText.h"
#include "session/AboutTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {

namespace {

constexpr int IconSize = 32;
constexpr int BoxWidth = 321; // 4815 twips
constexpr int OkWidth = 81;   // 1215 twips

// Labels are centred and wrapped in the given colour; points of zero keep the default font size.
QLabel* Label(const char* name, const QColor& colour, qreal points, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    SetCaptionColour(label, colour);
    if (points > 0) {
        QFont font = label->font();
        font.setPointSizeF(points);
        label->setFont(font);
    }
    return label;
}

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

} // namespace

AboutDialog::AboutDialog(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(ToQt(AboutCaption));

    auto* picAbout = new QLabel(this);
    picAbout->setObjectName(QStringLiteral("picAbout"));
    picAbout->setPixmap(ProgramPixmap(IconSize));
    picAbout->setFixedSize(IconSize, IconSize);
    auto* lblAbout1 = Label("lblAbout1", Blue, 18, this);
    lblAbout1->setText(ToQt(AboutProgramName));
    // The name stays on one line, so its length widens the head row instead of wrapping.
    lblAbout1->setWordWrap(false);
    // The name is centred on the box: the icon's width is kept free on the right too.
    auto* head = new QHBoxLayout;
    head->addWidget(picAbout, 0, Qt::AlignTop);
    head->addWidget(lblAbout1, 1);
    head->addSpacing(IconSize);

    lblAbout2_ = Label("lblAbout2", Black, 12, this);
    lblAbout3_ = Label("lblAbout3", Black, 0, this);
    lblAcknowledgements_ = Label("lblAcknowledgements", Blue, 0, this);
    lblWinsock_ = Label("lblWinsock", Red, 0, this);
    auto* lblAbout4 = Label("lblAbout4", Blue, 9.75, this);
    lblAbout4->setText(ToQt(AboutContactLine()));

    cmdOK_ = DialogButton(QStringLiteral("&OK"), "cmdOK", this);
    cmdOK_->setDefault(true);
    cmdOK_->setMinimumWidth(OkWidth);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addWidget(lblAbout2_);
    layout->addWidget(lblAbout3_);
    layout->addSpacing(12);
    layout->addWidget(lblAcknowledgements_);
    layout->addSpacing(20);
    layout->addWidget(lblWinsock_);
    layout->addSpacing(12);
    layout->addWidget(lblAbout4);
    layout->addSpacing(12);
    layout->addWidget(cmdOK_, 0, Qt::AlignHCenter);
    // Wrapped lines get the box's width; the layout then fixes its height.
    for (QLabel* label : {lblAbout2_, lblAbout3_, lblAcknowledgements_, lblWinsock_, lblAbout4})
        label->setMinimumWidth(BoxWidth - 32);
    MakeFixedDialog(*this);
}

void AboutDialog::Fill() {
    lblAbout2_->setText(ToQt(AboutVersionLine()));
    lblAbout3_->setText(ToQt(AboutBuiltLine()));
    lblAcknowledgements_->setText(ToQt(AboutCredits()));
}

void AboutDialog::SetStackDescription(const std::string& description) {
    lblWinsock_->setText(ToQt(AboutStackLine(description)));
}

// Esc is OK's too.
void AboutDialog::keyPressEvent(QKeyEvent* event) {
    // Clicking OK makes an unmodified Esc close the box through accept, the same path as OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed after the base show, once the box has its final size.
    PlaceOverMainWindow(*this, parentWidget());
}

// The box lives on the stack for the modal exec; Form_Load is trapped under the box's own names
// inside the menu's trap, and a null socket gives an empty stack description.
void mnuAbout_Click(MainWindow& window, const SocketTransport* socket, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "mnuAbout_Click", [&] {
        AboutDialog box(&window);
        Trapped(fatal, "frmAbout", "Form_Load", [&] {
            window.ReleaseTopmostForDialog();
            box.Fill();
        });
        box.SetStackDescription(socket ? socket->StackDescription() : std::string());
        box.exec();
    });
}

} // namespace pelnor
