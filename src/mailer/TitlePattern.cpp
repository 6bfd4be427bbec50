/*
 * Matches a window title against a pattern where "*" takes any run of characters, "?" any one, "#"
 * one digit, "[...]" one character from a list of characters and ranges ("!" first negates it),
 * and anything else itself. Tokenize turns the pattern into tokens, ReadSet reads the lists,
 * Token::Matches tests one character, and MatchesTitlePattern walks title and tokens together. A
 * pattern with an unclosed "[" or a reversed range matches no title.
 */
#include "mailer/TitlePattern.h"

#include <optional>
#include <utility>
#include <vector>

namespace pelnor {

namespace {

struct Token {
    enum class Kind { Star, AnyOne, Digit, Set, Literal };
    explicit Token(Kind type, char literal = 0) : Type(type), Literal(literal) {}

    Kind Type;
    char Literal;
    bool Negated = false;
    std::vector<std::pair<unsigned char, unsigned char>> Ranges;

    bool Matches(unsigned char c) const {
        switch (Type) {
        case Kind::AnyOne:
            return true;
        case Kind::Digit:
            return c >= '0' && c <= '9';
        case Kind::Literal:
            return c == static_cast<unsigned char>(Literal);
        case Kind::Set: {
            bool inList = false;
            for (const auto& [low, high] : Ranges)
                inList = inList || (c >= low && c <= high);
            // Negation flips the result: "[!a-c]" on 'b' finds it in the list and so fails.
            return inList != Negated;
        }
        case Kind::Star:
            break;
        }
        return false;
    }
};

// Reads "[...]" starting after the "["; returns the position after "]". An empty
// list "[]" stands for nothing at all and yields no token.
std::optional<std::size_t> ReadSet(const std::string& pattern, std::size_t i, std::vector<Token>& tokens) {
    const auto close = pattern.find(']', i);
    if (close == std::string::npos)
        return std::nullopt;
    if (close == i)
        return close + 1;
    Token token(Token::Kind::Set);
    // Only a "!" right after "[" negates; "[!]" gives a negated set with no ranges, which matches
    // any one character.
    if (pattern[i] == '!') {
        token.Negated = true;
        ++i;
    }
    while (i < close) {
        const auto low = static_cast<unsigned char>(pattern[i]);
        // A range needs a character after the "-" inside the brackets: "[a-]" is the two
        // characters 'a' and '-'.
        if (i + 2 < close && pattern[i + 1] == '-') {
            const auto high = static_cast<unsigned char>(pattern[i + 2]);
            // "[z-a]" makes the whole pattern invalid.
            if (high < low)
                return std::nullopt;
            token.Ranges.emplace_back(low, high);
            i += 3;
        } else {
            token.Ranges.emplace_back(low, low);
            ++i;
        }
    }
    tokens.push_back(std::move(token));
    return close + 1;
}

std::optional<std::vector<Token>> Tokenize(const std::string& pattern) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '[') {
            const auto next = ReadSet(pattern, i + 1, tokens);
            if (!next)
                return std::nullopt;
            i = *next;
            continue;
        }
        if (c == '*') {
            // Repeated stars collapse into one, since "**" takes nothing more than "*".
            if (tokens.empty() || tokens.back().Type != Token::Kind::Star)
                tokens.emplace_back(Token::Kind::Star);
        } else if (c == '?') {
            tokens.emplace_back(Token::Kind::AnyOne);
        } else if (c == '#') {
            tokens.emplace_back(Token::Kind::Digit);
        } else {
            // Literals compare bytes exactly, so the match is case-sensitive.
            tokens.emplace_back(Token::Kind::Literal, c);
        }
        ++i;
    }
    return tokens;
}

} // namespace

bool MatchesTitlePattern(const std::string& title, const std::string& pattern) {
    const auto tokens = Tokenize(pattern);
    if (!tokens)
        return false;
    // Every token but "*" takes exactly one character, so backtracking to the
    // last "*" is enough.
    std::size_t t = 0, c = 0;
    // starToken is the last star seen, and starChar the title position where the text it takes
    // currently ends.
    std::size_t starToken = std::string::npos, starChar = 0;
    while (c < title.size()) {
        if (t < tokens->size() && (*tokens)[t].Type == Token::Kind::Star) {
            starToken = t++;
            starChar = c;
        } else if (t < tokens->size() && (*tokens)[t].Matches(static_cast<unsigned char>(title[c]))) {
            ++t;
            ++c;
        } else if (starToken != std::string::npos) {
            // The star takes one more character and matching resumes after it: for "*b" against
            // "ab", 'a' fails against 'b', the star takes 'a', then 'b' matches.
            t = starToken + 1;
            c = ++starChar;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the title.
    while (t < tokens->size() && (*tokens)[t].Type == Token::Kind::Star)
        ++t;
    // Every token must be used up, so an empty pattern matches only an empty title.
    return t == tokens->size();
}

} // namespace pelnor
