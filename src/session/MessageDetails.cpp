#include "session/MessageDetails.h"

namespace pelnor {

void LogMessageDetails(ProgramState& state, Services& services) {
    Trapped(services.Fatal, "frmMain", "LogMessageDetails", [&] {
        if (state.Options.LoggingLevel < 2)
            return;
        const int account = state.Session.ConnectionAccount;
        const AccountSettings& shows = state.AccountOf(account);
        std::string text = "Message details:\r\n";
        for (int i = 1; i <= state.ListOf(account).MessageCount; ++i) {
            const MessageEntry* entry = state.EntryOf(account, i);
            if (entry == nullptr)
                throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                                   ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
            std::string line = std::to_string(i) + "\t";
            if (shows.ShowSize)
                line += std::to_string(entry->Size) + "\t";
            const std::pair<bool, const std::string*> fields[] = {
                {shows.ShowDate, &entry->Date},
                {shows.ShowTime, &entry->Time},
                {shows.ShowTo, &entry->ShownTo()},
                {shows.ShowEnvTo, &entry->ShownEnvelopeTo()},
                {shows.ShowFrom, &entry->ShownFrom()},
                {shows.ShowEnvFrom, &entry->ShownEnvelopeFrom()},
                {shows.ShowSubject, &entry->ShownSubject()},
            };
            for (const auto& [shown, value] : fields)
                if (shown)
                    line += *value + "\t";
            if (line.back() == '\t')
                line.pop_back();
            text += line + "\r\n";
        }
        services.Log.SessionLog(2, text);
    });
}

} // namespace pelnor
