/*
 * Reads a mail Date value into seconds since the Unix epoch and formats such a moment as local
 * date and time text for display. ReadMailDate splits the value with Words, skips an optional day
 * name, then requires day, month, year and time in that order, and accepts an optional fifth word
 * as the zone. Any part that fails gives nullopt. The calendar date is turned into UTC midnight by
 * timegm, then the time of day is added and the zone offset subtracted. ShownMailDate chains the
 * parse with LocalDateTimeOf and gives an empty ShownDateTime when either step fails.
 */
#include "mailtext/MailDate.h"

#include <array>
#include <cctype>
#include <ctime>
#include <vector>

namespace pelnor {
namespace {

// Lowercase, because lookups compare against Lower(word).
constexpr std::array<const char*, 12> MonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                    "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<const char*, 12> ShownMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> FullMonthNames = {"january",   "february", "march",    "april",
                                                        "may",       "june",     "july",     "august",
                                                        "september", "october",  "november", "december"};
constexpr std::array<const char*, 7> DayNames = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
constexpr std::array<const char*, 7> FullDayNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                     "thursday", "friday", "saturday"};

// No real Date comes near this; a longer value is not read at all, which bounds the work.
constexpr std::size_t LongestDate = 1024;

// Takes its argument by value and returns the lowered copy.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// False on empty text, so an empty time part such as the one in "10:" is rejected.
bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool AllLetters(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Callers check the length first and pass at most four digits, so the value fits in an int.
int Number(const std::string& digits) {
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The words of the value: comments (nested, with quoted characters) and the
// blanks, TABs and commas between words dropped; blanks around the colons of
// the time of day dropped too, so "10 : 11" is one word.
std::optional<std::vector<std::string>> Words(const std::string& value) {
    std::string text;
    int depth = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (depth > 0) {
            // Inside a comment, a backslash skips the next character, so "\)" does not close it.
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            continue;
        }
        if (c == '(')
            ++depth, text += ' ';
        else if (c == ',' || c == '\t' || c == '\r' || c == '\n')
            text += ' ';
        else
            text += c;
    }
    if (depth > 0)
        return std::nullopt; // an open comment: the text it would close is lost
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            word += text[i];
            continue;
        }
        // A blank beside a colon joins the words.
        std::size_t next = i;
        while (next < text.size() && text[next] == ' ')
            ++next;
        // The blank is dropped when the word so far ends in ':' or the next non-blank is ':'. So
        // "10 : 11" becomes "10:" and then "10:11".
        const bool joins = (!word.empty() && word.back() == ':') || (next < text.size() && text[next] == ':');
        if (joins && !word.empty()) {
            // Jumps to the last blank of the run, since the loop's ++i then lands on the next
            // character.
            i = next - 1;
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
        i = next - 1;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Gives 1 to 12, matching the abbreviated or the full name in any case.
std::optional<int> MonthOf(const std::string& word) {
    const std::string name = Lower(word);
    for (std::size_t i = 0; i < MonthNames.size(); ++i)
        if (name == MonthNames[i] || name == FullMonthNames[i])
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

// Full names are no RFC 5322 form, but mailers write them and they are plain to read.
bool IsDayName(const std::string& word) {
    const std::string name = Lower(word);
    for (std::size_t i = 0; i < DayNames.size(); ++i)
        if (name == DayNames[i] || name == FullDayNames[i])
            return true;
    return false;
}

// RFC 5322 4.3: two digits are 1950 to 2049, three digits are added to 1900.
std::optional<int> YearOf(const std::string& word) {
    // "99" gives 1999, "07" gives 2007 and "103" gives 2003. A single digit, or four digits below
    // 1900, is rejected.
    if (!AllDigits(word) || word.size() < 2 || word.size() > 4)
        return std::nullopt;
    const int year = Number(word);
    if (word.size() == 2)
        return year < 50 ? 2000 + year : 1900 + year;
    if (word.size() == 3)
        return 1900 + year;
    return year >= 1900 ? std::optional<int>(year) : std::nullopt;
}

// "hh:mm" or "hh:mm:ss" into seconds of the day.
std::optional<int> TimeOf(const std::string& word) {
    std::vector<std::string> parts(1);
    for (const char c : word)
        if (c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const std::string& part : parts)
        if (!AllDigits(part) || part.size() > 2)
            return std::nullopt;
    const int hour = Number(parts[0]);
    const int minute = Number(parts[1]);
    const int second = parts.size() == 3 ? Number(parts[2]) : 0;
    if (hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    // "10:11:60" gives 36000 + 660 + 59 = 36719.
    return hour * 3600 + minute * 60 + (second == 60 ? 59 : second); // a leap second shows as :59
}

// The zone's offset east of UTC in seconds; unknown names count as UTC.
std::optional<int> ZoneOf(const std::string& word) {
    // Words never yields an empty word, so word[0] exists.
    if (word[0] == '+' || word[0] == '-') {
        const std::string digits = word.substr(1);
        if (!AllDigits(digits) || digits.size() != 4 || Number(digits.substr(2)) > 59)
            return std::nullopt;
        // "+0130" gives 5400 and "-0500" gives -18000. Only the minutes are range-checked.
        const int offset = Number(digits.substr(0, 2)) * 3600 + Number(digits.substr(2)) * 60;
        return word[0] == '-' ? -offset : offset;
    }
    // A mixed word such as "EST5" is rejected rather than counted as UTC.
    if (!AllLetters(word))
        return std::nullopt;
    const struct {
        const char* Name;
        int Hours;
    } named[] = {{"ut", 0},   {"gmt", 0},  {"utc", 0},  {"est", -5}, {"edt", -4}, {"cst", -6},
                 {"cdt", -5}, {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}};
    const std::string name = Lower(word);
    for (const auto& zone : named)
        if (name == zone.Name)
            return zone.Hours * 3600;
    return 0;
}

bool IsLeapYear(int year) {
    // Gregorian rule: 1900 is no leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1 to 12 here, as MonthOf guarantees.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::string TwoDigits(int value) {
    // Only the last two digits are kept, so a year such as 2003 shows as "03".
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

} // namespace

std::optional<std::int64_t> ReadMailDate(const std::string& value) {
    if (value.size() > LongestDate)
        return std::nullopt;
    const std::optional<std::vector<std::string>> found = Words(value);
    if (!found)
        return std::nullopt;
    std::vector<std::string> words = *found;
    std::size_t at = 0;
    // The day name is optional and never checked against the date.
    if (at < words.size() && AllLetters(words[at]) && IsDayName(words[at]))
        ++at;
    // Day, month, year and time must all follow, and any words after the fifth are ignored.
    if (words.size() < at + 4)
        return std::nullopt;
    const std::string& dayWord = words[at];
    const std::optional<int> month = MonthOf(words[at + 1]);
    const std::optional<int> year = YearOf(words[at + 2]);
    const std::optional<int> time = TimeOf(words[at + 3]);
    if (!AllDigits(dayWord) || dayWord.size() > 2 || !month || !year || !time)
        return std::nullopt;
    const int day = Number(dayWord);
    // Rejects dates such as 31 Apr, or 29 Feb in a year that is no leap year.
    if (day < 1 || day > DaysInMonth(*year, *month))
        return std::nullopt;
    int zone = 0;
    if (words.size() > at + 4) {
        const std::optional<int> offset = ZoneOf(words[at + 4]);
        if (!offset)
            return std::nullopt;
        zone = *offset;
    }
    // Zero-initialised, so the hour, minute and second are 0 and timegm gives midnight.
    std::tm fields{};
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = day;
    // timegm reads the fields as UTC, unlike mktime, so the local zone does not enter here.
    const std::int64_t midnight = timegm(&fields);
    // "Tue, 1 Jul 2003 10:52:37 +0200" gives midnight of 1 Jul 2003 UTC + 39157 - 7200, which is
    // 08:52:37 UTC.
    return midnight + *time - zone;
}

ShownDateTime LocalDateTimeOf(std::int64_t utcSeconds) {
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // An unrepresentable moment gives the empty ShownDateTime, as an unreadable value does.
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    // For example, the date part is "01 Jul 03" and the time part is "10:52", with no seconds
    // shown.
    return {TwoDigits(local.tm_mday) + " " + ShownMonths[static_cast<std::size_t>(local.tm_mon)] + " " +
                TwoDigits((local.tm_year + 1900) % 100),
            TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min)};
}

ShownDateTime ShownMailDate(const std::string& value) {
    const std::optional<std::int64_t> moment = ReadMailDate(value);
    return moment ? LocalDateTimeOf(*moment) : ShownDateTime{};
}

} // namespace pelnor
