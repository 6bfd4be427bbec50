/*
 * Writes a level-2 session log listing of the connected account's messages, one line per message:
 * its index, its size when the account shows sizes, then the text of each column the account
 * shows. ShownFields pairs each account flag with a grid column and a pointer into the entry's own
 * strings, so those pointers are valid only while the entry is.
 */
#include "session/MessageDetails.h"

namespace pelnor {

std::array<ShownField, 7> ShownFields(const AccountSettings& account, const MessageEntry& entry) {
    return {{
        {account.ShowDate, GridColumn::Date, &entry.Date},
        {account.ShowTime, GridColumn::Time, &entry.Time},
        {account.ShowTo, GridColumn::To, &entry.ShownTo()},
        {account.ShowEnvTo, GridColumn::EnvTo, &entry.ShownEnvelopeTo()},
        {account.ShowFrom, GridColumn::From, &entry.ShownFrom()},
        {account.ShowEnvFrom, GridColumn::EnvFrom, &entry.ShownEnvelopeFrom()},
        {account.ShowSubject, GridColumn::Subject, &entry.ShownSubject()},
    }};
}

void LogMessageDetails(ProgramState& state, Services& services) {
    Trapped(services.Fatal, "frmMain", "LogMessageDetails", [&] {
        // Nothing is built below level 2.
        if (state.Options.LoggingLevel < 2)
            return;
        const int account = state.Session.ConnectionAccount;
        const AccountSettings& shows = state.AccountOf(account);
        std::string text = "Message details:\r\n";
        // Messages are numbered from 1 to MessageCount inclusive; a missing entry raises
        // SubscriptOutOfRange, which Trapped handles.
        for (int i = 1; i <= state.ListOf(account).MessageCount; ++i) {
            const MessageEntry* entry = state.EntryOf(account, i);
            if (entry == nullptr)
                throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                                   ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
            std::string line = std::to_string(i) + "\t";
            if (shows.ShowSize)
                line += std::to_string(entry->Size) + "\t";
            for (const ShownField& field : ShownFields(shows, *entry))
                if (field.Shown)
                    line += *field.Text + "\t";
            // Drops the tab after the last value: message 3 with only Subject "Hi" shown gives
            // "3\tHi\t", logged as "3\tHi"; with nothing shown, "3\t" becomes "3".
            if (line.back() == '\t')
                line.pop_back();
            text += line + "\r\n";
        }
        services.Log.SessionLog(2, text);
    });
}

} // namespace pelnor
