#include "platform/qt/QtAccessTokenSource.h"

#include "platform/qt/QtTokenCommand.h"

namespace pelnor {

TokenReply QtAccessTokenSource::AccessToken(const TokenRequest& request) {
    if (!request.Command.empty())
        return RunTokenCommand(request.Command, CommandSeconds);
    return {"", "signing in through the browser is not available"};
}

} // namespace pelnor
