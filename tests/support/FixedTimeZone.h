#pragma once
// Dates show in the local time zone: tests that check them set one zone for
// their whole process (tests run as processes of their own), whatever the machine's.

#include <cstdlib>
#include <ctime>

namespace pelnor::test {

inline void UseTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

} // namespace pelnor::test
