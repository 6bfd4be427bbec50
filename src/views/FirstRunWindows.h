#pragma once
// The modal windows of a first run, which the account configuration also opens.

namespace pelnor {

class FirstRunWindows {
public:
    virtual ~FirstRunWindows() = default;
    // The welcome window, centred on the screen and modal; true when the user
    // chooses to configure an account now.
    virtual bool ShowWelcome() = 0;
    // The account configuration dialog, centred on the main window and modal.
    virtual void ShowAccountConfiguration() = 0;
};

} // namespace pelnor
