#pragma once
// The account tab pictures as icons, kept apart from the tab logic's own names.

#include <QIcon>

namespace pelnor {

// Tab picture 1 to 4 (a TabPicture value) as an icon; an empty icon for any other number.
QIcon AccountTabIcon(int picture);

} // namespace pelnor
