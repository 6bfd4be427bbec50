#include "mailtext/BytesAsText.h"

#include "text/Windows1252.h"

#include <glib.h>

namespace pelnor {

bool IsValidUtf8(const std::string& bytes) {
    // GLib's check is the one GMime itself trusts; NUL bytes count as text here.
    const char* data = bytes.data();
    const char* end = data + bytes.size();
    while (data < end) {
        const char* stop = nullptr;
        if (g_utf8_validate(data, end - data, &stop))
            return true;
        if (stop == end || *stop != '\0')
            return false;
        data = stop + 1;
    }
    return true;
}

std::string BytesAsUtf8(const std::string& bytes) {
    return IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes);
}

} // namespace pelnor
