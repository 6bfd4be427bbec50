/*
 * The first-run dialog: frameless, modal and white, with a large bold italic title, a painted
 * picture beside two word-wrapped notes, and two buttons. Both buttons accept the dialog and
 * record their choice in configureNow_. ShowCentredModal resets that flag, centres the window,
 * runs exec and returns the flag, so any close that bypasses the buttons reports "later". Esc is
 * swallowed in keyPressEvent. Enter still reaches QDialog and presses the default button,
 * "Configure Now".
 */
#include "mainwindow/dialogs/WelcomeWindow.h"

#include "mainwindow/dialogs/CentredOnWindow.h"
#include "mainwindow/pictures/PictureShapes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {

namespace {

// An envelope with a cog: mail that is waiting to be set up.
QPixmap WelcomePicture() {
    // The shapes are drawn in units of an 18 by 16 grid and scaled 5 times, so the picture is 90
    // by 80 pixels and the shapes' coordinates stay in grid units.
    constexpr int Scale = 5;
    QPixmap picture = Shapes::Canvas(18 * Scale, 16 * Scale, 0);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Scale, Scale);
    Shapes::Envelope(p, QPoint(1, 2));
    Shapes::Cog(p, QPointF(13.5, 11.5), 3.5, Shapes::Blue());
    return picture;
}

// The label is word-wrapped so a long note breaks within the window's fixed 520-pixel width.
QLabel* Note(const char* name, const char* text, QWidget* parent) {
    auto* note = new QLabel(QString::fromLatin1(text), parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    return note;
}

} // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("POP3 Pelnor"));
    setModal(true);
    setAutoFillBackground(true);
    // The window colours are set explicitly so the window is white with black text under any
    // desktop theme. The background is painted only because auto fill is on.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    auto* title = new QLabel(QStringLiteral("Welcome to POP3 Pelnor ... "), this);
    title->setObjectName(QStringLiteral("lblWelcome"));
    QFont large = title->font();
    // The title is twice the default point size.
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    large.setItalic(true);
    title->setFont(large);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picWelcome"));
    picture->setPixmap(WelcomePicture());
    picture->setAlignment(Qt::AlignTop);

    auto* notes = new QVBoxLayout;
    notes->addWidget(Note("lblNeedsConfiguring",
                          "To be used as intended Pelnor needs to be configured with details of your POP3 "
                          "Server and Account ",
                          this));
    notes->addWidget(Note("lblConfigureLater",
                          "If you choose to do this later you will be unable to use certain parts of the "
                          "program until the required information is provided",
                          this));
    notes->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addSpacing(12);
    body->addLayout(notes, 1);

    auto* now = new QPushButton(QStringLiteral("Configure Now"), this);
    now->setObjectName(QStringLiteral("cmdConfigureNow"));
    auto* later = new QPushButton(QStringLiteral("Configure Later"), this);
    later->setObjectName(QStringLiteral("cmdConfigureLater"));
    // Later does not become the default when it takes the focus, so Enter presses "Configure Now"
    // wherever the focus is.
    later->setAutoDefault(false);
    now->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(now);
    buttons->addWidget(later);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addLayout(body);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Only the width is fixed; the layout sets the height from the wrapped notes.
    setFixedWidth(520);

    connect(now, &QPushButton::clicked, this, [this] {
        configureNow_ = true;
        accept();
    });
    connect(later, &QPushButton::clicked, this, [this] {
        configureNow_ = false;
        accept();
    });
    now->setFocus();
}

bool WelcomeWindow::ShowCentredModal() {
    // The flag is reset so a second showing cannot return an earlier run's choice.
    configureNow_ = false;
    CentreOnScreen(*this);
    exec();
    return configureNow_;
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace pelnor
