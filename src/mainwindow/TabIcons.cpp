/*
 * Maps an account tab picture number to its icon, rejecting out-of-range numbers.
 */
#include "mainwindow/TabIcons.h"

#include "mainwindow/pictures/Pictures.h"

namespace pelnor {

QIcon AccountTabIcon(int picture) {
    return picture >= 1 && picture <= TabPictureCount ? TabIcon(picture) : QIcon();
}

} // namespace pelnor
