#pragma once
// The Connect and Disconnect commands of the Connection menu, for the parts that
// give them on the user's behalf: the account tabs and the automatic sequence.

namespace pelnor {

class ConnectionCommands {
public:
    virtual ~ConnectionCommands() = default;
    virtual void mnuConnect_Click() = 0;
    virtual void mnuDisconnect_Click() = 0;
};

} // namespace pelnor
