// Renders every picture of the main window into one PNG, to look at the artwork:
// the mail list pictures, the tab pictures and the toolbar in several states,
// each at 1x (enlarged without smoothing) and drawn natively at 3x.
#include "mainwindow/pictures/Pictures.h"
#include "mainwindow/toolbar/ToolbarWidget.h"

#include "failure/ErrorTrap.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

// Stops the program on a fatal error: it prints the error number, module and procedure, then exits
// with status 2. The toolbar is built with it.
class AbortingReporter : public pelnor::FatalErrorReporter {
public:
    pelnor::FatalErrorState& State() override { return state_; }
    [[noreturn]] void ReportFatalError(const std::string& module, const std::string& procedure) override {
        std::fprintf(stderr, "fatal error %d in %s:%s\n", state_.ErrorNumber, module.c_str(),
                     procedure.c_str());
        std::exit(2);
    }

private:
    pelnor::FatalErrorState state_;
};

// A picture drawn at a higher ratio, shown pixel for pixel.
QImage Native(const QPixmap& pixmap) {
    // Resetting the ratio to 1 draws each device pixel as one sheet pixel, so a 16 x 16 picture
    // drawn at 3x shows as 48 x 48.
    QImage image = pixmap.toImage();
    image.setDevicePixelRatio(1);
    return image;
}

QImage Enlarged(const QPixmap& pixmap, int factor) {
    const QImage image = pixmap.toImage();
    // FastTransformation repeats pixels without smoothing, so each 1x pixel becomes a factor x
    // factor block: 16 x 16 at factor 3 gives 48 x 48.
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void Caption(QPainter& p, int y, const QString& text) {
    p.setPen(Qt::black);
    p.drawText(10, y, text);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the sheet be rendered without a display. It must be set before
    // QApplication is constructed, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 1;
    }
    using namespace pelnor;
    QImage sheet(1120, 1080, QImage::Format_ARGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);

    int y = 20;
    Caption(p, y, "Mail list pictures 1-19: 1x enlarged 3 times, and drawn at 3x");
    for (int n = 1; n <= GridPictureCount; ++n) {
        // Columns are 58 apart, 48 for the picture and 10 spare. The last of 19 starts at 10 + 18
        // * 58 = 1054 and ends at 1102, inside the 1120-pixel sheet.
        p.drawImage(10 + (n - 1) * 58, y + 10, Enlarged(GridPicture(n, 1), 3));
        p.drawImage(10 + (n - 1) * 58, y + 66, Native(GridPicture(n, 3)));
        // The number goes under the 3x picture, which ends at y + 66 + 48 = y + 114.
        p.drawText(10 + (n - 1) * 58, y + 130, QString::number(n));
    }
    y += 160;
    Caption(p, y, "Tab pictures 1-4: 1x enlarged 4 times, and drawn at 3x");
    for (int n = 1; n <= TabPictureCount; ++n) {
        // The 12-pixel tab picture enlarged 4 times is 48 wide, so the 36-pixel native copy fits
        // 60 pixels to its right.
        p.drawImage(10 + (n - 1) * 110, y + 10, Enlarged(TabPixmap(n, 1), 4));
        p.drawImage(70 + (n - 1) * 110, y + 10, Native(TabPixmap(n, 3)));
    }
    y += 80;

    AbortingReporter reporter;
    ToolbarWidget toolbar(reporter);
    toolbar.resize(toolbar.sizeHint());
    // The lambda holds y by reference, so each grabbed toolbar moves the next caption 72 pixels
    // down.
    auto grabToolbar = [&](const QString& caption) {
        Caption(p, y, caption);
        p.drawImage(10, y + 8, Enlarged(toolbar.grab(), 2));
        y += 72;
    };
    grabToolbar("Toolbar, all up (enlarged 2 times)");
    // As the captions read them, state 1 is down, 2 disabled and 0 up.
    toolbar.ChangeToolbarButton(0, 1);
    toolbar.ChangeToolbarButton(3, 1);
    toolbar.ChangeToolbarButton(9, 1);
    grabToolbar("Buttons 0, 3 and 9 down");
    for (int button : {5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18})
        toolbar.ChangeToolbarButton(button, 2);
    toolbar.ChangeToolbarButton(0, 0);
    toolbar.ChangeToolbarButton(3, 0);
    grabToolbar("After a session: retrieval, display, save, kill, delete, undelete disabled");
    // After switching to connected, every button is put back up, so the grab shows button 0 with
    // its Disconnect face.
    toolbar.SetToolbarConnected(true);
    for (int button = 0; button < 19; ++button)
        toolbar.ChangeToolbarButton(button, 0);
    grabToolbar("Connected: button 0 shows Disconnect");

    Caption(p, y, "Faces drawn at 3x: up, down, disabled (button 0: Connect, then Disconnect)");
    y += 8;
    for (int button = 0; button <= 18; ++button) {
        // Ten buttons per row, 110 apart. Buttons 10 to 18 fill a second block 250 lower, with the
        // three states 80 apart each. This leaves column 9 of the second block free.
        const int x = 10 + (button % 10) * 110;
        const int row = y + (button / 10) * 250;
        for (int state = 0; state < 3; ++state) {
            const QPixmap face = ToolbarFace(button, ToolbarFaceState(state), false, 3);
            p.drawImage(x, row + state * 80, Native(face));
        }
    }
    // The free tenth column of the second block holds button 0's Disconnect face in all three
    // states.
    for (int state = 0; state < 3; ++state)
        p.drawImage(10 + 9 * 110, y + 250 + state * 80,
                    Native(ToolbarFace(0, ToolbarFaceState(state), true, 3)));
    p.end();
    // The image format follows the file name's suffix.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
