#pragma once
// The program's own artwork, drawn with QPainter: the mail list's 19 pictures,
// the 4 account tab pictures and the toolbar's button faces. Each picture is
// drawn at the given device pixel ratio (0: the application's), so it stays
// sharp on a HiDPI screen; its size in device-independent pixels is fixed.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

namespace pelnor {

constexpr int GridPictureCount = 19;
constexpr int GridPictureSize = 16;
constexpr int TabPictureCount = 4;
constexpr int TabPictureSize = 12;
constexpr int ToolbarFacePixels = 25;

enum class ToolbarFaceState { Up = 0, Down = 1, Disabled = 2 };

// Picture 1 to 19 of the mail list, 16 x 16; a null pixmap for any other number.
QPixmap GridPicture(int number, qreal devicePixelRatio = 0);
// Tab picture 1 to 4, 12 x 12: 1 connected, 2 not yet connected in this run,
// 3 disconnected with no messages, 4 disconnected with messages.
QPixmap TabPixmap(int number, qreal devicePixelRatio = 0);
// An icon holding the tab picture at 1x, 2x and 3x.
QIcon TabIcon(int number);
// The face of toolbar button 0 to 18 in a state, 25 x 25. Button 0 has the
// Connect face, or the Disconnect face when disconnectFace is set.
QPixmap ToolbarFace(int button, ToolbarFaceState state, bool disconnectFace = false,
                    qreal devicePixelRatio = 0);

// The program's icon in the sizes of the desktop's icon theme.
constexpr std::array<int, 8> ProgramIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// The icon as an image of pixels x pixels; it needs no window system.
QImage ProgramIconImage(int pixels);
// The icon, size x size device-independent pixels at the ratio (0: the application's).
QPixmap ProgramPixmap(int size, qreal devicePixelRatio = 0);
// Every size of ProgramIconSizes, for the windows' title bars and the task bar.
QIcon ProgramIcon();

// The toolbar's background.
inline QColor ToolbarGrey() {
    return QColor(192, 192, 192);
}

} // namespace pelnor
