#pragma once
// The grid's pictures 1 to 19, 16 x 16 pixels, from the program's artwork.

#include <QPixmap>

namespace pelnor {

// An empty pixmap for 0 and numbers outside 1 to 19.
QPixmap MailGridPicture(int number);

} // namespace pelnor
