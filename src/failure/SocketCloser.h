#pragma once
// The POP3 connection as the fatal report sees it: closed before the program ends.

namespace pelnor {

class SocketCloser {
public:
    virtual ~SocketCloser() = default;
    virtual void CloseSocket() = 0;
};

} // namespace pelnor
