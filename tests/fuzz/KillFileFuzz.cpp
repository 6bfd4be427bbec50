// mailkill.txt as found on disk: reading any bytes ends well, and a file
// written from what was read reads back to the same six lists, without the
// deleted (emptied) entries.
#include "fuzz/FuzzSupport.h"
#include "mailkill/KillFile.h"

#include <array>

namespace {

using namespace pelnor;

// The six lists come out in a fixed order, so both reads can be compared position by position.
std::array<CriteriaList, 6> ListsOf(const KillRules& rules) {
    return {rules.AcceptSenders, rules.KillSenders,      rules.AcceptSubjects,
            rules.KillSubjects,  rules.AcceptAddressees, rules.KillAddressees};
}

// Element 0 is the empty first element and is kept. Later empty entries are dropped, because
// writing and reading back does not return them: {"", "a", "", "b"} gives {"", "a", "b"}.
CriteriaList WithoutEmptied(const CriteriaList& list) {
    CriteriaList kept(1);
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!list[i].empty())
            kept.push_back(list[i]);
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchFile("mailkill.txt");
    const std::string written = fuzz::ScratchFile("mailkill-written.txt");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    fuzz::EndingFatalReporter fatal;

    KillRules first;
    // The reporter throws ProgramEnded and nothing here catches it, so a fatal report stops the
    // run with the input kept.
    ReadKillFile(path, first, fatal);
    for (const CriteriaList& list : ListsOf(first)) {
        fuzz::Require(!list.empty() && list[0].empty(), "a list keeps its empty first element");
        for (std::size_t i = 1; i < list.size(); ++i)
            fuzz::Require(list[i].find_first_of("\r\n") == std::string::npos,
                          "a criterion never holds a line end");
    }

    // Writing goes to a second file, so the copy of the input stays as it was.
    WriteKillFile(written, first, fatal);
    KillRules second;
    ReadKillFile(written, second, fatal);
    const auto before = ListsOf(first);
    const auto after = ListsOf(second);
    // Lists are compared pairwise in the order ListsOf gives them.
    for (std::size_t i = 0; i < before.size(); ++i)
        fuzz::Require(after[i] == WithoutEmptied(before[i]), "a written kill file reads back the same");
    return 0;
}
