/*
 * Turns the keystroke notation into a list of strokes in one pass. ParseKeystrokes keeps a stack
 * of modifier sets, one per open parenthesis, and the modifiers pending for the next key, and each
 * stroke it emits carries both. Braced text goes to ReadBraced, which splits off a trailing repeat
 * count. It takes a one-character key literally and resolves a longer name through
 * CanonicalKeyName's synonym table and its F-key rule. Any malformed part makes the whole result
 * empty.
 */
#include "platform/KeystrokeNotation.h"

#include "text/Text8Bit.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace pelnor {

namespace {

// Largest repeat count accepted inside braces.
constexpr int MaxRepeat = 32767;

std::optional<std::string> CanonicalKeyName(std::string name) {
    // Matching ignores case: "bs", "Bs" and "BKSP" all give BACKSPACE.
    name = UpperAscii(name);
    static const std::map<std::string, std::string> synonyms = {
        {"BACKSPACE", "BACKSPACE"},
        {"BS", "BACKSPACE"},
        {"BKSP", "BACKSPACE"},
        {"BREAK", "BREAK"},
        {"CAPSLOCK", "CAPSLOCK"},
        {"DELETE", "DELETE"},
        {"DEL", "DELETE"},
        {"DOWN", "DOWN"},
        {"END", "END"},
        {"ENTER", "ENTER"},
        {"ESC", "ESC"},
        {"HELP", "HELP"},
        {"HOME", "HOME"},
        {"INSERT", "INSERT"},
        {"INS", "INSERT"},
        {"LEFT", "LEFT"},
        {"NUMLOCK", "NUMLOCK"},
        {"PGDN", "PGDN"},
        {"PGUP", "PGUP"},
        {"PRTSC", "PRTSC"},
        {"RIGHT", "RIGHT"},
        {"SCROLLLOCK", "SCROLLLOCK"},
        {"TAB", "TAB"},
        {"UP", "UP"},
    };
    if (const auto it = synonyms.find(name); it != synonyms.end())
        return it->second;
    // F1 to F16 only: digits after F without a leading zero, so "F5" passes while "F05", "F0" and
    // "F17" fail.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
        std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 16 && name[1] != '0')
            return name;
    }
    return std::nullopt;
}

// The inside of "{...}": a key (its first character always belongs to it, so
// "{}}" is a closing brace) and an optional blank and repeat count.
bool ReadBraced(const std::string& inside, unsigned modifiers, std::vector<KeyStroke>& strokes) {
    std::string name = inside;
    int count = 1;
    const auto blank = inside.rfind(' ');
    // A count needs a blank with key text before it and something after it, so "{ }" types a blank
    // and "{a }" is malformed.
    if (blank != std::string::npos && blank >= 1 && blank + 1 < inside.size()) {
        const std::string digits = inside.substr(blank + 1);
        if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            // The length is checked before stoi so a long digit run cannot overflow it; "{TAB
            // 40000}" and "{TAB 000001}" are refused, while a count of 0 is accepted and adds no
            // stroke.
            if (digits.size() > 5 || std::stoi(digits) > MaxRepeat)
                return false;
            count = std::stoi(digits);
            name = inside.substr(0, blank);
        }
    }
    KeyStroke stroke{modifiers, {}, 0};
    // One character is always literal, so "{+}" types a plus instead of adding Shift.
    if (name.size() == 1) {
        stroke.Character = name[0];
    } else {
        const auto canonical = CanonicalKeyName(name);
        if (!canonical)
            return false;
        stroke.Key = *canonical;
    }
    strokes.insert(strokes.end(), static_cast<std::size_t>(count), stroke);
    return true;
}

} // namespace

std::optional<std::vector<KeyStroke>> ParseKeystrokes(const std::string& notation) {
    std::vector<KeyStroke> strokes;
    std::vector<unsigned> groups{0}; // modifiers held by each open group; the outermost holds none
    unsigned pending = 0;
    // Each key gets its group's modifiers plus those just typed: "^(+a)" gives a with Ctrl and
    // Shift.
    auto held = [&] { return groups.back() | pending; };
    for (std::size_t i = 0; i < notation.size(); ++i) {
        const char c = notation[i];
        switch (c) {
        case '+':
            // Modifier characters only accumulate; continue skips the reset at the loop's end so
            // they reach the next key.
            pending |= KeyModifier::Shift;
            continue;
        case '^':
            pending |= KeyModifier::Ctrl;
            continue;
        case '%':
            pending |= KeyModifier::Alt;
            continue;
        case '(':
            // Opening a group folds the pending modifiers into it, so they apply to every key
            // inside.
            groups.push_back(held());
            pending = 0;
            continue;
        case ')':
            // A ")" with no open group is malformed.
            if (groups.size() == 1)
                return std::nullopt;
            // Modifiers typed just before ")" have no key and become a stroke of the modifiers
            // alone, as in "(a+)".
            if (pending != 0)
                strokes.push_back({held(), {}, 0});
            groups.pop_back();
            pending = 0;
            continue;
        case '~':
            strokes.push_back({held(), "ENTER", 0});
            break;
        case '{': {
            // The search starts two past the brace so the first character inside may itself be
            // "}"; "{}" then finds no close and is malformed.
            const auto close = i + 2 <= notation.size() ? notation.find('}', i + 2) : std::string::npos;
            if (close == std::string::npos ||
                !ReadBraced(notation.substr(i + 1, close - i - 1), held(), strokes))
                return std::nullopt;
            // The loop's ++i then steps past the closing brace.
            i = close;
            break;
        }
        default:
            strokes.push_back({held(), {}, c});
            break;
        }
        // Every key emitted uses up the pending modifiers.
        pending = 0;
    }
    if (groups.size() != 1)
        return std::nullopt;
    if (pending != 0)
        strokes.push_back({pending, {}, 0}); // modifiers with no key: a tap of them alone
    return strokes;
}

} // namespace pelnor
