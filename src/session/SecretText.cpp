/*
 * Masks every occurrence of a secret inside a text.
 */
#include "session/SecretText.h"

namespace pelnor {

std::string BlankSecret(const std::string& text, const std::string& secret) {
    // An empty secret matches at every position and from would never advance, so the text is
    // returned at once.
    if (secret.empty())
        return text;
    std::string blanked;
    std::size_t from = 0;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, from)) {
        blanked.append(text, from, at - from);
        blanked += BlankedSecret;
        // Searching resumes after the match: "aaaa" with secret "aa" gives two masks.
        from = at + secret.size();
    }
    blanked.append(text, from, std::string::npos);
    return blanked;
}

} // namespace pelnor
