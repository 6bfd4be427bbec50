#include "session/ProgramState.h"

namespace pelnor {

MessageEntry* ProgramState::EntryOf(int tab, int k) {
    if (tab < 1 || tab >= static_cast<int>(Lists.size()))
        return nullptr;
    const MailList& list = ListOf(tab);
    if (k < 1 || k > list.MessageCount)
        return nullptr;
    const int slot = list.FirstSlot + k - 1;
    if (slot > Store.TotalSlots())
        return nullptr;
    return &Store.Slot(slot);
}

std::string ProgramState::PathInProgramFolder(const std::string& fileName) const {
    if (ProgramFolder.empty() || ProgramFolder.back() == '/')
        return ProgramFolder + fileName;
    return ProgramFolder + "/" + fileName;
}

} // namespace pelnor
