#include "session/MailboxRecords.h"

namespace pelnor {

int MessageStore::Grow(int n) {
    const int first = TotalSlots() + 1;
    if (n > 0)
        slots_.resize(slots_.size() + static_cast<std::size_t>(n));
    return first;
}

} // namespace pelnor
