#include "session/HeaderRules.h"

#include "session/LineFields.h"

#include <array>
#include <utility>

namespace pelnor {
namespace {

// Compared with exact case: "mon" or "SEP" do not conform.
constexpr std::array<const char*, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N> bool InTable(const std::array<const char*, N>& table, const std::string& name) {
    for (const char* entry : table)
        if (name == entry)
            return true;
    return false;
}

bool EndsWithComma(const std::string& text) {
    return !text.empty() && text.back() == ',';
}

// Stores a value cut to MaxHeaderValue.
void Store(std::string& value, std::string text) {
    if (text.size() > MaxHeaderValue)
        text.resize(MaxHeaderValue);
    value = std::move(text);
}

// To and Cc: the value from the 5th character on, open for continuation while it ends with ",".
void SetAddressList(std::string& value, bool& continues, const std::string& line) {
    const std::string part = TrimBlanks(FromCharacter(line, 5));
    continues = EndsWithComma(part);
    Store(value, part);
}

// Whether the joined list ends with "," is read from the part just joined (an empty
// part leaves the list, which ended with ",", as it was), so the joining goes on
// exactly as far once the stored value is full and the rest is dropped.
void ContinueAddressList(std::string& value, bool& continues, const std::string& line) {
    const std::string part = TrimBlanks(FromCharacter(line, 5));
    if (!part.empty())
        continues = EndsWithComma(part);
    if (value.size() < MaxHeaderValue)
        value.append(part, 0, MaxHeaderValue - value.size());
}

} // namespace

void ApplyDateLine(ParsedHeader& parsed, const std::string& line, const LocalDateTime& now) {
    const std::string rest = TrimBlanks(FromCharacter(line, 6));
    const std::string dayName = LeftText(SpaceField(rest, 1), 3);
    std::string day = SpaceField(rest, 2);
    const std::string month = SpaceField(rest, 3);
    const std::string year = RightText(SpaceField(rest, 4), 2);
    const std::string clock = LeftText(SpaceField(rest, 5), 5);

    const std::int64_t dayValue = LeadingNumber(LeftText(day, 18));
    if (InTable(DayNames, dayName) && dayValue > 0 && dayValue < 32 && InTable(MonthNames, month)) {
        if (day.size() == 1)
            day = "0" + day;
        Store(parsed.Date, day + " " + month + " " + year);
        parsed.Time = clock;
        return;
    }
    const int year2 = ((now.Year % 100) + 100) % 100;
    const std::string yearText = (year2 < 10 ? "0" : "") + std::to_string(year2);
    const int monthIndex = now.Month >= 1 && now.Month <= 12 ? now.Month - 1 : 0;
    parsed.Date =
        std::to_string(now.Day) + " " + MonthNames[static_cast<std::size_t>(monthIndex)] + " " + yearText;
    parsed.Time = LeftText(TimeOfDayText(now), 5);
}

void ApplyHeaderLine(ParsedHeader& parsed, const std::string& line, const LocalDateTime& now) {
    // A line of 4 characters or fewer leaves a continuation open.
    if (parsed.ToContinues && line.size() > 4)
        ContinueAddressList(parsed.To, parsed.ToContinues, line);
    else if (parsed.CcContinues && line.size() > 4)
        ContinueAddressList(parsed.Cc, parsed.CcContinues, line);

    // The line is read by its key as well, even when it continued a list.
    const std::string key = UpperAscii(line.substr(0, line.find(':')));
    if (key == "FROM") {
        if (line.size() > 6)
            Store(parsed.From, TrimBlanks(FromCharacter(line, 7)));
    } else if (key == "TO") {
        if (line.size() >= 5)
            SetAddressList(parsed.To, parsed.ToContinues, line);
    } else if (key == "CC") {
        if (line.size() >= 5)
            SetAddressList(parsed.Cc, parsed.CcContinues, line);
    } else if (key == "SUBJECT") {
        if (line.size() > 8)
            Store(parsed.Subject, TrimBlanks(FromCharacter(line, 9)));
    } else if (key == "DATE") {
        if (line.size() > 6)
            ApplyDateLine(parsed, line, now);
    }
}

void ApplyEnvelopeLine(ParsedHeader& parsed, int& envelopeLine, const std::string& line) {
    if (envelopeLine == 3)
        Store(parsed.EnvelopeFrom, TrimBlanks(line));
    if (envelopeLine == 4)
        Store(parsed.EnvelopeTo, TrimBlanks(line));
    ++envelopeLine;
}

} // namespace pelnor
