#pragma once
// The keystroke notation of the "Keys to be Sent" option: "%" ALT, "^" CTRL and
// "+" SHIFT apply to the next key or to a parenthesised group, "~" is Enter,
// braces hold named keys ({F5}, {ENTER}, {TAB 3}) and the literal specials
// ({%} {^} {+} {~} {{} {}} {(} {)}); every other character types itself.

#include <optional>
#include <string>
#include <vector>

namespace pelnor {

namespace KeyModifier {
constexpr unsigned Shift = 1;
constexpr unsigned Ctrl = 2;
constexpr unsigned Alt = 4;
} // namespace KeyModifier

struct KeyStroke {
    unsigned Modifiers = 0; // KeyModifier bits held while the key is pressed
    std::string Key;        // a canonical key name ("ENTER", "F5"), or empty
    char Character = 0; // the character typed when Key is empty; 0 with Key empty = a tap of the modifiers
    bool operator==(const KeyStroke&) const = default;
};

// The strokes in order, or nothing when the notation is malformed (an unknown
// key name, an unclosed brace or parenthesis, a repeat count above 32767).
std::optional<std::vector<KeyStroke>> ParseKeystrokes(const std::string& notation);

// The canonical names ParseKeystrokes produces: BACKSPACE BREAK CAPSLOCK DELETE
// DOWN END ENTER ESC HELP HOME INSERT LEFT NUMLOCK PGDN PGUP PRTSC RIGHT
// SCROLLLOCK TAB UP F1..F16.

} // namespace pelnor
