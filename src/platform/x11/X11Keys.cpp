/*
 * Turns one parsed key stroke into an xdo key sequence. Modifiers come first as left-hand keysym
 * names, then at most one key, all joined by "+". A named key goes through a fixed table, an
 * F-name passes as it stands, and a character goes through its Windows-1252 code point to Xlib's
 * name for the matching keysym. A key that maps to nothing makes the whole stroke nothing.
 */
#include "platform/x11/X11Connection.h"
#include "text/Windows1252.h"

#include <map>

namespace pelnor {

namespace {

// The lookup is exact-case, so only these upper-case names are found.
const std::map<std::string, std::string>& NamedKeysyms() {
    static const std::map<std::string, std::string> keysyms = {
        {"BACKSPACE", "BackSpace"},
        {"BREAK", "Break"},
        {"CAPSLOCK", "Caps_Lock"},
        {"DELETE", "Delete"},
        {"DOWN", "Down"},
        {"END", "End"},
        {"ENTER", "Return"},
        {"ESC", "Escape"},
        {"HELP", "Help"},
        {"HOME", "Home"},
        {"INSERT", "Insert"},
        {"LEFT", "Left"},
        {"NUMLOCK", "Num_Lock"},
        {"PGDN", "Next"},
        {"PGUP", "Prior"},
        {"PRTSC", "Print"},
        {"RIGHT", "Right"},
        {"SCROLLLOCK", "Scroll_Lock"},
        {"TAB", "Tab"},
        {"UP", "Up"},
    };
    return keysyms;
}

// These control characters have keys of their own and must be handled before the code-point check
// below, which refuses control codes. For example, '\r' and '\n' both give "Return".
std::optional<std::string> CharacterKeysym(char c) {
    switch (c) {
    case '\r':
    case '\n':
        return "Return";
    case '\t':
        return "Tab";
    case '\b':
        return "BackSpace";
    case '\x1b':
        return "Escape";
    default:
        break;
    }
    const std::uint32_t code = Windows1252ToUnicode(static_cast<unsigned char>(c));
    // Control codes, DEL and the 0x80 to 0x9F range have no typeable keysym. For example, 'é'
    // (0xE9) passes and becomes keysym 0xE9, while a code such as 0x20AC becomes 0x010020AC.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return std::nullopt;
    // Latin-1 characters are their own keysyms; the rest use the Unicode keysym range.
    const KeySym keysym = code <= 0xFF ? code : 0x01000000 | code;
    // XKeysymToString returns null for a keysym that has no name, and such a character gives
    // nothing.
    const char* name = XKeysymToString(keysym);
    if (name)
        return std::string(name);
    return std::nullopt;
}

} // namespace

// The modifiers are always in the order Ctrl, Alt, Shift. For example, Ctrl+Shift with Key "ENTER"
// gives "Control_L+Shift_L+Return". When Key is set, Character is not looked at.
std::optional<std::string> KeySequenceOf(const KeyStroke& stroke) {
    std::string sequence;
    auto add = [&](const std::string& part) {
        if (!sequence.empty())
            sequence += '+';
        sequence += part;
    };
    if (stroke.Modifiers & KeyModifier::Ctrl)
        add("Control_L");
    if (stroke.Modifiers & KeyModifier::Alt)
        add("Alt_L");
    if (stroke.Modifiers & KeyModifier::Shift)
        add("Shift_L");
    if (!stroke.Key.empty()) {
        // "F" alone falls through to the table, which has no entry for it, so it gives nothing.
        if (stroke.Key.size() >= 2 && stroke.Key[0] == 'F' && stroke.Key != "F") {
            add(stroke.Key); // F1 to F16 are keysym names as they stand
        } else {
            const auto it = NamedKeysyms().find(stroke.Key);
            if (it == NamedKeysyms().end())
                return std::nullopt;
            add(it->second);
        }
    } else if (stroke.Character != 0) {
        const auto keysym = CharacterKeysym(stroke.Character);
        if (!keysym)
            return std::nullopt;
        add(*keysym);
    }
    // A stroke with modifiers only gives just their names, such as "Control_L". Nothing comes back
    // only when there are no modifiers, no key and no character.
    if (sequence.empty())
        return std::nullopt;
    return sequence;
}

} // namespace pelnor
