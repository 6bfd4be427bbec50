#include "mainwindow/grid/GridPictureSource.h"

#include "mainwindow/pictures/Pictures.h"

namespace pelnor {

QPixmap MailGridPicture(int number) {
    if (number < 1 || number > 19)
        return {};
    return GridPicture(number); // the program's artwork, drawn for the screen's pixel ratio
}

} // namespace pelnor
