/*
 * Derives, from a saved message's header block, the parts of a mailbox entry. These are a header's
 * value, the sender or recipient address, the date text of the separator line with a fallback to
 * the current time, and a file name stem with the configured aliases applied. The date rules rely
 * on the day and month name tables and a weekday computation kept private to this file.
 */
#include "maillist/MailboxEntry.h"

#include "session/LineFields.h"
#include "text/Text8Bit.h"

#include <stdexcept>

namespace pelnor {
namespace {

constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N> bool IsOneOf(const std::string& text, const char* const (&names)[N]) {
    for (const char* name : names)
        if (text == name)
            return true;
    return false;
}

// The number a field starts with; 0 when it starts with none or is too long to be a day.
std::int64_t NumberAtStart(const std::string& field) {
    try {
        // An overflowing number yields 0, so an absurdly long day fails the 1 to 31 check instead
        // of throwing.
        return LeadingNumber(field);
    } catch (const std::overflow_error&) {
        return 0;
    }
}

std::string DateField(const std::string& value, int n) {
    return TrimBlanks(ParseString(value, ' ', n));
}

// 0 for Sunday; the Gregorian calendar.
int WeekdayOf(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, so a leap day falls at that
    // year's end. Example: 13 December 2026 gives 2026 + 506 - 20 + 5 + 4 + 13 = 2534, and 2534 %
    // 7 = 0, which is Sunday.
    if (month < 3)
        --year;
    const int weekday = (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
    // A negative sum, for years before zero, is brought back into 0 to 6.
    return weekday < 0 ? weekday + 7 : weekday;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsPlainFileName(const std::string& name) {
    return name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

std::string SavedHeaderValue(const std::string& block, const std::string& name) {
    const auto found = block.find("\r\n" + name);
    if (found == std::string::npos)
        return "";
    const auto afterName = found + 2 + name.size();
    // The value ends at the next CR LF, so folded continuation lines are not part of it.
    auto end = block.find("\r\n", afterName);
    if (end == std::string::npos)
        end = block.size();
    // With name "From:", afterName is the blank after the colon and start is the address's first
    // character.
    const auto start = afterName + 1; // the character after the colon is skipped
    return start < end ? TrimBlanks(block.substr(start, end - start)) : "";
}

std::string AddressOf(const std::string& value) {
    for (int n = 1; n <= 10; ++n) {
        const std::string field = TrimBlanks(ParseString(value, ' ', n));
        if (field.find('@') == std::string::npos)
            continue;
        // The field holds "@", so it is never empty here. "<a@b>" gives "a@b".
        if (field.front() == '<')
            return field.size() >= 2 ? field.substr(1, field.size() - 2) : "";
        return field;
    }
    return "";
}

SeparatorDate SeparatorDateOf(const std::string& dateValue, const LocalDateTime& now) {
    const std::string first = DateField(dateValue, 1);
    std::string weekday, day, month, year, time;
    // A leading number means the value has no weekday. "12 Jan 1998 10:00:00" gives "Jan 12
    // 10:00:00 1998". "Mon, 12 Jan 1998 10:00:00" keeps only "Mon" from its first field and gives
    // "Mon Jan 12 10:00:00 1998".
    if (NumberAtStart(LeftText(first, 3)) > 0) {
        day = first;
        month = DateField(dateValue, 2);
        year = DateField(dateValue, 3);
        time = DateField(dateValue, 4);
    } else {
        weekday = LeftText(first, 3);
        day = DateField(dateValue, 2);
        month = DateField(dateValue, 3);
        year = DateField(dateValue, 4);
        time = DateField(dateValue, 5);
    }
    const std::int64_t dayNumber = NumberAtStart(day);
    const bool conformant = (weekday.empty() || IsOneOf(weekday, DayNames)) && dayNumber > 0 &&
                            dayNumber < 32 && IsOneOf(month, MonthNames);
    if (conformant)
        return {(weekday.empty() ? "" : weekday + " ") + month + " " + day + " " + time + " " + year, true};
    // Keeps the month name lookup inside the table even when the clock reports a month outside 1
    // to 12.
    const int monthIndex = now.Month >= 1 && now.Month <= 12 ? now.Month - 1 : 0;
    return {std::string(DayNames[WeekdayOf(now.Year, now.Month, now.Day)]) + " " + MonthNames[monthIndex] +
                " " + std::to_string(now.Day) + " " + TimeOfDayText(now) + " " + std::to_string(now.Year),
            false};
}

std::string AutomaticStem(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos)
        return "";
    // Blanks are trimmed before the cut to 20 characters. Example: "john.smith-jr" keeps
    // "johnsmit", the first eight letters and digits.
    const std::string local = LeftText(TrimBlanks(address.substr(0, at)), 20);
    std::string stem;
    for (char c : local) {
        if (stem.size() == 8)
            break;
        if (IsAsciiLetterOrDigit(c))
            stem += c;
    }
    return stem;
}

std::string ApplyAliases(const std::string& stem, const std::array<AliasPair, MaxAccounts + 1>& aliases,
                         Logger& log) {
    std::string result = stem;
    // Element 0 is never read; pairs run from 1 to MaxAccounts. A stem replaced by one pair can
    // match a later pair's From, so aliases chain in order.
    for (int pair = 1; pair <= MaxAccounts; ++pair) {
        const AliasPair& alias = aliases[static_cast<std::size_t>(pair)];
        if (alias.From.empty() || alias.From != result)
            continue;
        if (IsPlainFileName(alias.To)) {
            log.SessionLog(1,
                           "Automatic file name '" + result + "' replaced by its alias '" + alias.To + "'");
            result = alias.To;
        } else {
            log.SessionLog(1, "Alias '" + alias.To + "' of automatic file name '" + result +
                                  "' is not a plain file name: '" + result + "' kept");
        }
    }
    return result;
}

} // namespace pelnor
