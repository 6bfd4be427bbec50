#pragma once
// One copy of the program per program folder: a second copy started on the
// same folder hands over to the first and ends.

namespace pelnor {

// The running copy's main window, asked to the front by a second copy.
class FrontWindow {
public:
    virtual ~FrontWindow() = default;
    // Restores the window when minimised and brings it to the front.
    virtual void ComeToFront() = 0;
};

class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // Whether another copy using the same program folder is running.
    virtual bool AnotherCopyRunning() = 0;
    // Asks that copy to restore its main window ("POP3 Pelnor") and come to the front.
    virtual void BringOtherCopyToFront() = 0;
};

} // namespace pelnor
