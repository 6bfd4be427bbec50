/*
 * Folds header-block lines into a 64-bit FNV-1a hash and keeps message entries in runs of slot
 * numbers. Runs are claimed in ascending order, and the entries inside a run are created on demand
 * from its start. Slot stores as it goes, Find only looks, and StoredFrom and StoredSlots count
 * what is stored.
 */
#include "session/MailboxRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace pelnor {

void HeaderBlockDigest::Add(const std::string& line) {
    constexpr std::uint64_t Prime = 1099511628211ull;
    for (const char c : line)
        Hash = (Hash ^ static_cast<unsigned char>(c)) * Prime;
    // The LF after each line makes the lines "ab","c" hash differently from "a","bc".
    Hash = (Hash ^ static_cast<unsigned char>('\n')) * Prime;
    ++Lines;
}

int MessageStore::Claim(int n) {
    const int first = total_ + 1;
    // For n of 0 or less nothing is claimed and no run is added; the number the next slot would
    // get is returned.
    if (n <= 0)
        return first;
    // Room keeps total_ from passing the int maximum.
    if (n > Room())
        throw std::out_of_range("message store: no room for " + std::to_string(n) + " more slots");
    runs_.push_back({first, n, {}});
    total_ += n;
    return first;
}

int MessageStore::Grow(int n) {
    const int first = Claim(n);
    if (n > 0)
        runs_.back().Entries.resize(static_cast<std::size_t>(n));
    return first;
}

const MessageStore::Run* MessageStore::RunOf(int slot) const {
    // Runs lie in ascending order of their first slot.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), slot,
                                        [](int number, const Run& run) { return number < run.First; });
    if (after == runs_.begin())
        return nullptr;
    const Run& run = *(after - 1);
    return slot - run.First < run.Count ? &run : nullptr;
}

MessageStore::Run* MessageStore::RunOf(int slot) {
    // The non-const form reuses the const lookup so that both follow the same rule.
    return const_cast<Run*>(std::as_const(*this).RunOf(slot));
}

MessageEntry& MessageStore::Slot(int slot) {
    Run* run = RunOf(slot);
    if (run == nullptr)
        throw std::out_of_range("message store: slot " + std::to_string(slot) + " was never claimed");
    const auto index = static_cast<std::size_t>(slot - run->First);
    // Growing to index+1 fills every earlier slot with an empty entry, so the stored slots stay a
    // prefix of the run. A deque growing at its end keeps references to the entries already there.
    if (index >= run->Entries.size())
        run->Entries.resize(index + 1);
    return run->Entries[index];
}

MessageEntry* MessageStore::Find(int slot) {
    Run* run = RunOf(slot);
    if (run == nullptr)
        return nullptr;
    const auto index = static_cast<std::size_t>(slot - run->First);
    return index < run->Entries.size() ? &run->Entries[index] : nullptr;
}

int MessageStore::StoredFrom(int slot) const {
    const Run* run = RunOf(slot);
    if (run == nullptr)
        return 0;
    // For a run at 6 with 2 stored entries, slot 6 gives 2 and slot 7 gives 1. Slot 8 gives 0, and
    // a slot further into the run comes out negative, which max turns into 0.
    const int stored = static_cast<int>(run->Entries.size()) - (slot - run->First);
    return std::max(stored, 0);
}

std::size_t MessageStore::StoredSlots() const {
    std::size_t stored = 0;
    for (const Run& run : runs_)
        stored += run.Entries.size();
    return stored;
}

} // namespace pelnor
