#pragma once
// The grid's pictures 1 to 19, 16 x 16 pixels. One function, so the drawings
// can come from the program's picture library once it offers them.

#include <QPixmap>

namespace pelnor {

// An empty pixmap for 0 and numbers outside 1 to 19.
QPixmap MailGridPicture(int number);

} // namespace pelnor
