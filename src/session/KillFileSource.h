#pragma once
// The kill file as start-up reads it: its criteria added to the kill rules.
// Reading and parsing the file belong to the mail kill part.

namespace pelnor {

class KillFileSource {
public:
    virtual ~KillFileSource() = default;
    // A missing file is no failure; an unreadable one ends the program through the fatal report.
    virtual void ReadKillFile() = 0;
};

} // namespace pelnor
