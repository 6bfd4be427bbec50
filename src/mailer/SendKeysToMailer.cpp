/*
 * Searches the top-level windows in the order TopLevelWindows lists them and takes the first whose
 * title matches the pattern, restores it if minimised, brings it to the front and types the keys,
 * with events run after each step. SendKeysToMailer wraps that sequence so that any exception
 * becomes the NotTyped outcome.
 */
#include "mailer/StartMailer.h"
#include "mailer/TitlePattern.h"

namespace pelnor {

namespace {

constexpr std::size_t MaxTitleLength = 255;

KeysOutcome SendKeysUnguarded(WindowSystem& windows, EventPump& events, const std::string& pattern, int alt,
                              int ctrl, const std::string& keys) {
    WindowId target = 0;
    bool found = false;
    for (const WindowId window : windows.TopLevelWindows()) {
        std::string title = windows.WindowTitle(window);
        // Only the first 255 characters are matched, so a 300-character title is compared on its
        // beginning alone.
        if (title.size() > MaxTitleLength)
            title.resize(MaxTitleLength);
        if (MatchesTitlePattern(title, pattern)) {
            target = window;
            found = true;
            break;
        }
    }
    if (!found)
        return KeysOutcome::NoWindow;
    // Restoring comes before activation; a minimised window that cannot be restored is not brought
    // to the front.
    if (windows.IsMinimised(target)) {
        if (!windows.Restore(target))
            return KeysOutcome::NotActivated;
        events.DoEvents();
    }
    if (!windows.BringToForeground(target))
        return KeysOutcome::NotActivated;
    events.DoEvents();
    if (alt == 1) {
        if (!windows.SendKeystrokes("%"))
            return KeysOutcome::NotTyped;
        events.DoEvents();
    }
    // The "^" prefix holds CTRL for the first key only: keys "m" with ctrl 1 are sent as "^m".
    const bool typed = windows.SendKeystrokes(ctrl == 1 ? "^" + keys : keys);
    events.DoEvents();
    return typed ? KeysOutcome::Sent : KeysOutcome::NotTyped;
}

} // namespace

KeysOutcome SendKeysToMailer(WindowSystem& windows, EventPump& events, const std::string& pattern, int alt,
                             int ctrl, const std::string& keys) {
    try {
        return SendKeysUnguarded(windows, events, pattern, alt, ctrl, keys);
    } catch (...) {
        // The keystroke sender is tolerant: a failure only means no keys arrive.
        return KeysOutcome::NotTyped;
    }
}

} // namespace pelnor
