/*
 * Formats a LocalDateTime as fixed-width, day-first text; each field is reduced modulo 100 or
 * 10000 so large values keep two or four digits, e.g. year 12345 prints 2345.
 */
#include "platform/Clock.h"

#include <cstdio>

namespace pelnor {

std::string TimeOfDayText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour % 100, t.Minute % 100, t.Second % 100);
    return text;
}

std::string GeneralDateTimeText(const LocalDateTime& t) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d ", t.Day % 100, t.Month % 100, t.Year % 10000);
    return text + TimeOfDayText(t);
}

} // namespace pelnor
