/*
 * Checks ParseKeystrokes, which turns a notation string into a list of KeyStroke values, each a
 * modifier mask with either a key name or one character. The accepted table covers the prefixes ^
 * for Ctrl, % for Alt and + for Shift, parenthesised groups, braced key names with aliases and
 * repeat counts, and braced literals for the notation's own marks. The rejected list covers broken
 * braces and parentheses, unknown key names and out-of-range numbers.
 */
#include "platform/KeystrokeNotation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pelnor {

// Lets gtest print a KeyStroke field by field when two stroke lists differ.
void PrintTo(const KeyStroke& stroke, std::ostream* os) {
    *os << "{mods " << stroke.Modifiers << " key '" << stroke.Key << "' char '" << stroke.Character << "'}";
}

namespace {

constexpr unsigned S = KeyModifier::Shift, C = KeyModifier::Ctrl, A = KeyModifier::Alt;

// Fields go in the order modifiers, key name, character; a stroke with neither a name nor a
// character, as Tap builds, stands for modifiers pressed alone.
KeyStroke Ch(char c, unsigned modifiers = 0) {
    return {modifiers, {}, c};
}
KeyStroke Named(const char* name, unsigned modifiers = 0) {
    return {modifiers, name, 0};
}
KeyStroke Tap(unsigned modifiers) {
    return {modifiers, {}, 0};
}

struct NotationCase {
    const char* Notation;
    std::vector<KeyStroke> Strokes;
};

TEST(ParseKeystrokes, ReadsTheNotation) {
    // A group's modifier joins any inside it: in "^(a+b)c" b gets Ctrl and Shift, while c, after
    // the group, gets none. In "{} 2}" the first closing brace is the key and the second ends the
    // braces, giving two '}' strokes; a count of 0 gives no stroke at all.
    const NotationCase cases[] = {
        {"ab", {Ch('a'), Ch('b')}},
        {"^r", {Ch('r', C)}},
        {"^rab~", {Ch('r', C), Ch('a'), Ch('b'), Named("ENTER")}}, // a modifier applies to the next key only
        {"%fx", {Ch('f', A), Ch('x')}},
        {"+a", {Ch('a', S)}},
        {"^%+{F5}", {Named("F5", S | C | A)}},
        {"+(ec)d", {Ch('e', S), Ch('c', S), Ch('d')}},
        {"^(a+b)c", {Ch('a', C), Ch('b', C | S), Ch('c')}},
        {"%", {Tap(A)}}, // a modifier with no key is a tap of it alone
        {"^", {Tap(C)}},
        {"x^", {Ch('x'), Tap(C)}},
        {"^~", {Named("ENTER", C)}},
        {"{ENTER}{TAB}{ESC}{BACKSPACE}{DEL}",
         {Named("ENTER"), Named("TAB"), Named("ESC"), Named("BACKSPACE"), Named("DELETE")}},
        {"{HOME}{END}{PGUP}{PGDN}{INSERT}",
         {Named("HOME"), Named("END"), Named("PGUP"), Named("PGDN"), Named("INSERT")}},
        {"{UP}{DOWN}{LEFT}{RIGHT}{F1}{F16}",
         {Named("UP"), Named("DOWN"), Named("LEFT"), Named("RIGHT"), Named("F1"), Named("F16")}},
        {"{bs}{Bksp}{ins}{enter}", {Named("BACKSPACE"), Named("BACKSPACE"), Named("INSERT"), Named("ENTER")}},
        {"{%}{^}{+}{~}{{}{}}{(}{)}",
         {Ch('%'), Ch('^'), Ch('+'), Ch('~'), Ch('{'), Ch('}'), Ch('('), Ch(')')}},
        {"^{%}", {Ch('%', C)}},
        {"{TAB 3}", {Named("TAB"), Named("TAB"), Named("TAB")}},
        {"+{LEFT 2}x", {Named("LEFT", S), Named("LEFT", S), Ch('x')}},
        {"{x 2}{} 2}", {Ch('x'), Ch('x'), Ch('}'), Ch('}')}},
        {"{a 0}b", {Ch('b')}},
        {"{ }", {Ch(' ')}},
        {"a b", {Ch('a'), Ch(' '), Ch('b')}},
        {"\xe9", {Ch('\xe9')}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notation);
        const auto strokes = ParseKeystrokes(c.Notation);
        ASSERT_TRUE(strokes.has_value());
        EXPECT_EQ(*strokes, c.Strokes);
    }
}

TEST(ParseKeystrokes, RejectsMalformedNotation) {
    for (const char* notation : {"{", "{}", "{ENTER", "a{F5", "{NOSUCHKEY}", "{F0}", "{F17}", "{F05}", "(ab",
                                 "ab)", "+(a(b)", "{TAB 32768}", "{TAB 999999}"}) {
        SCOPED_TRACE(notation);
        EXPECT_FALSE(ParseKeystrokes(notation).has_value());
    }
    // 32767 is the largest repeat count accepted, while 32768 is rejected in the list above.
    EXPECT_EQ(ParseKeystrokes("{TAB 32767}")->size(), 32767u);
}

} // namespace
} // namespace pelnor
