/*
 * Maps message k of a tab to its slot in the shared Store, which holds every tab's messages in
 * runs that begin at each list's FirstSlot. The lookups yield 0 or null outside the run, and
 * callers test for that. The path helpers join a file name onto the program folder or the data
 * folder.
 */
#include "session/ProgramState.h"

#include <algorithm>

namespace pelnor {
namespace {

// Slot of message k of a tab, or 0 when k lies outside the tab's run.
int SlotOf(ProgramState& state, int tab, int k) {
    // Index 0 of Lists is never a tab, so only tabs 1 to size − 1 count.
    if (tab < 1 || tab >= static_cast<int>(state.Lists.size()))
        return 0;
    const MailList& list = state.ListOf(tab);
    if (k < 1 || k > list.MessageCount)
        return 0;
    // For example, with a FirstSlot of 40, message 3 is slot 42. A slot past TotalSlots gives 0.
    const int slot = list.FirstSlot + k - 1;
    return slot <= state.Store.TotalSlots() ? slot : 0;
}

} // namespace

MessageEntry* ProgramState::EntryOf(int tab, int k) {
    const int slot = SlotOf(*this, tab, k);
    return slot > 0 ? Store.Find(slot) : nullptr;
}

// Unlike EntryOf, this takes the reference that Store.Slot returns rather than Find's result.
MessageEntry* ProgramState::MakeEntry(int tab, int k) {
    const int slot = SlotOf(*this, tab, k);
    return slot > 0 ? &Store.Slot(slot) : nullptr;
}

int ProgramState::MessageSlot(int tab, int k) {
    return SlotOf(*this, tab, k);
}

int ProgramState::StoredCount(int tab) const {
    const MailList& list = Lists.at(static_cast<std::size_t>(tab));
    // The smaller of the count on the server and what the Store holds from FirstSlot. For example,
    // 10 messages with 7 stored gives 7. Lists.at throws out_of_range for a tab past the end.
    return std::min(list.MessageCount, Store.StoredFrom(list.FirstSlot));
}

namespace {

std::string JoinedPath(const std::string& folder, const std::string& fileName) {
    // An empty folder gives the bare file name. A folder that already ends in "/" gets no second
    // one.
    if (folder.empty() || folder.back() == '/')
        return folder + fileName;
    return folder + "/" + fileName;
}

} // namespace

std::string ProgramState::PathInProgramFolder(const std::string& fileName) const {
    return JoinedPath(ProgramFolder, fileName);
}

std::string ProgramState::PathInDataFolder(const std::string& fileName) const {
    // An empty DataFolder falls back to the program folder.
    return JoinedPath(DataFolder.empty() ? ProgramFolder : DataFolder, fileName);
}

} // namespace pelnor
