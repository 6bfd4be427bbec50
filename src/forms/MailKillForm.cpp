/*
 * Edits the mail kill rules in place: the on/off, size and kill-unknown options, plus an accept
 * list and a kill list for each of three tabs. The Tabs table maps the current tab, tab_, to its
 * two lists, its frame captions and the word used in messages. FrameCaption, List, Entries,
 * cmdApply_Click and cmdDelete_Click therefore all act on the tab last set by Form_Load or
 * TabKill_Click. SetMailKillFormStatus recomputes the enabled_ map after each option change.
 * Cancel restores only the options, and cmdOK_Click writes the rules to the kill file.
 */
#include "forms/MailKillForm.h"

#include "config/StoredFile.h"
#include "config/ValueConversions.h"
#include "mailkill/KillFile.h"
#include "mailtext/TextMatching.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelnor {

namespace {

// One tab's pair of lists, as member pointers into KillRules, together with its captions.
struct TabLists {
    CriteriaList KillRules::*Accept;
    CriteriaList KillRules::*Kill;
    const char* AcceptCaption;
    const char* KillCaption;
    const char* Word; // used in the messages
};

// Indexed by tab number: senders, subjects and addressees, in that order.
const std::array<TabLists, MailKillTabs::Count> Tabs{{
    {&KillRules::AcceptSenders, &KillRules::KillSenders, "Accept Mail From:", "Kill Mail From:", "Sender"},
    {&KillRules::AcceptSubjects, &KillRules::KillSubjects,
     "Accept Mail with Subjects:", "Kill Mail with Subjects:", "Subject"},
    {&KillRules::AcceptAddressees, &KillRules::KillAddressees,
     "Accept Mail To:", "Kill Mail To:", "Addressee"},
}};

const std::vector<std::string> SizeChecks = {"chkSize",      "lblSize1", "lblSize2",
                                             "chkSizeExact", "lblsize3", "lblsize4"};
// The byte boxes; each is enabled separately by its own size check.
const std::vector<std::string> SizeBoxes = {"txtBytes", "txtExactBytes"};
const std::vector<std::string> KillUnknown = {"chkKillUnknown", "lblKillUnknown"};
const std::vector<std::string> AcceptSide = {"frameAccept", "comboAccept", "cmdApplyAccept",
                                             "cmdDeleteAccept"};
// The accept side stays on whenever mail kill is on; the kill side is also switched off by the
// kill-unknown option.
const std::vector<std::string> KillSideControls = {"frameKill", "comboKill", "cmdApplyKill", "cmdDeleteKill"};

// The combo boxes sort without regard to case (Unicode case folding).
bool SortsBefore(const std::string& a, const std::string& b) {
    return MatchKey(a) < MatchKey(b);
}

} // namespace

MailKillForm::MailKillForm(KillRules& rules, MessageBoxes& boxes, FatalErrorReporter& fatal,
                           std::string killFilePath)
    : rules_(rules), boxes_(boxes), fatal_(fatal), killFilePath_(std::move(killFilePath)) {}

int MailKillForm::FirstTab() const {
    const int tab = rules_.MailKillTab;
    // An out-of-range value falls back to the senders tab.
    return tab >= 0 && tab < MailKillTabs::Count ? tab : MailKillTabs::Senders;
}

void MailKillForm::Form_Load(const std::function<void()>& setControls) {
    Trapped(fatal_, "frmMailKill", "Form_Load", [&] {
        // Only the six options are saved. The lists edited by Apply and Delete are not, so Cancel
        // keeps those edits.
        saved_.OptMailKill = rules_.OptMailKill;
        saved_.OptKillSize = rules_.OptKillSize;
        saved_.OptBytesKill = rules_.OptBytesKill;
        saved_.OptKillSizeExact = rules_.OptKillSizeExact;
        saved_.OptBytesKillExact = rules_.OptBytesKillExact;
        saved_.OptKillUnknown = rules_.OptKillUnknown;
        // Set before setControls, so the captions and lists filled there belong to the first tab
        // shown.
        tab_ = FirstTab();
        if (setControls)
            setControls();
        // Runs after setControls, so the enabled states come from the stored options whatever the
        // handlers did while filling.
        SetMailKillFormStatus();
    });
}

void MailKillForm::SetEnabled(const std::vector<std::string>& names, bool on) {
    for (const std::string& name : names)
        enabled_[name] = on;
}

void MailKillForm::SetMailKillFormStatus() {
    Trapped(fatal_, "frmMailKill", "SetMailKillFormStatus", [&] {
        // With mail kill off, every dependent control goes off; chkActive is named in no list, so
        // it stays enabled.
        if (rules_.OptMailKill == 0) {
            SetEnabled(SizeChecks, false);
            SetEnabled(SizeBoxes, false);
            SetEnabled(KillUnknown, false);
            SetEnabled({"TabKill"}, false);
            SetEnabled(AcceptSide, false);
            SetEnabled(KillSideControls, false);
            return;
        }
        SetEnabled({"TabKill"}, true);
        SetEnabled(AcceptSide, true);
        SetEnabled(KillSideControls, true);
        SetEnabled(KillUnknown, true);
        // Killing unknown mail leaves only the accept side and the kill-unknown box on; the size
        // controls and the kill lists go off.
        if (rules_.OptKillUnknown == 1) {
            SetEnabled(SizeChecks, false);
            SetEnabled(SizeBoxes, false);
            SetEnabled(KillSideControls, false);
        } else {
            SetEnabled(SizeChecks, true);
            // Each byte box follows its own check; for example, OptKillSize 1 with
            // OptKillSizeExact 0 enables txtBytes only.
            SetEnabled({"txtBytes"}, rules_.OptKillSize == 1);
            SetEnabled({"txtExactBytes"}, rules_.OptKillSizeExact == 1);
        }
    });
}

bool MailKillForm::Enabled(const std::string& control) const {
    const auto found = enabled_.find(control);
    // Names never set read as enabled.
    return found == enabled_.end() || found->second;
}

void MailKillForm::TabKill_Click(int tab) {
    Trapped(fatal_, "frmMailKill", "TabKill_Click", [&] {
        // A bad tab number throws and is reported through Trapped, and tab_ keeps its old value.
        if (tab < 0 || tab >= MailKillTabs::Count)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                               ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
        tab_ = tab;
    });
}

std::string MailKillForm::FrameCaption(KillSide side) const {
    // at() stays in range because tab_ is only set from FirstTab or from a checked TabKill_Click.
    const TabLists& t = Tabs.at(static_cast<std::size_t>(tab_));
    return side == KillSide::Accept ? t.AcceptCaption : t.KillCaption;
}

CriteriaList& MailKillForm::List(KillSide side) {
    const TabLists& t = Tabs.at(static_cast<std::size_t>(tab_));
    return rules_.*(side == KillSide::Accept ? t.Accept : t.Kill);
}

const CriteriaList& MailKillForm::List(KillSide side) const {
    const TabLists& t = Tabs.at(static_cast<std::size_t>(tab_));
    return rules_.*(side == KillSide::Accept ? t.Accept : t.Kill);
}

std::vector<std::string> MailKillForm::Entries(KillSide side) const {
    std::vector<std::string> entries;
    for (const std::string& entry : List(side))
        if (!entry.empty())
            entries.push_back(entry);
    // The sort is stable, so entries with the same case-folded key, such as "Bob" and "bob", keep
    // their list order.
    std::stable_sort(entries.begin(), entries.end(), SortsBefore);
    return entries;
}

void MailKillForm::chkActive_Click(bool ticked) {
    Trapped(fatal_, "frmMailKill", "chkActive_click", [&] { rules_.OptMailKill = ticked ? 1 : 0; });
    // Called after the Trapped block, and runs its own Trapped.
    SetMailKillFormStatus();
}

void MailKillForm::chkSize_Click(bool ticked) {
    // Size and kill-unknown clicks are ignored while mail kill is off, which leaves the stored
    // value unchanged.
    if (rules_.OptMailKill != 1)
        return;
    rules_.OptKillSize = ticked ? 1 : 0;
    SetMailKillFormStatus();
}

void MailKillForm::chkSizeExact_Click(bool ticked) {
    if (rules_.OptMailKill != 1)
        return;
    rules_.OptKillSizeExact = ticked ? 1 : 0;
    SetMailKillFormStatus();
}

void MailKillForm::chkKillUnknown_Click(bool ticked) {
    if (rules_.OptMailKill != 1)
        return;
    rules_.OptKillUnknown = ticked ? 1 : 0;
    SetMailKillFormStatus();
}

// The number the text begins with; a value beyond the 32-bit range is held at its end.
void MailKillForm::txtBytes_Change(const std::string& text) {
    Trapped(fatal_, "frmMailKill", "txtBytes_Change",
            [&] { rules_.OptBytesKill = static_cast<int>(LenientNumberHeld(text, Int32Min, Int32Max)); });
}

void MailKillForm::txtExactBytes_Change(const std::string& text) {
    Trapped(fatal_, "frmMailKill", "txtExactBytes_Change", [&] {
        // The same conversion as txtBytes_Change, applied to the exact size.
        rules_.OptBytesKillExact = static_cast<int>(LenientNumberHeld(text, Int32Min, Int32Max));
    });
}

ListEdit MailKillForm::cmdApply_Click(KillSide side, const std::string& text) {
    const char* procedure = side == KillSide::Accept ? "cmdApplyAccept_Click" : "cmdApplyKill_Check";
    return Trapped(fatal_, "frmMailKill", procedure, [&] {
        // Empty text is refused with a message and NoText, and the list is left alone.
        if (text.empty()) {
            boxes_.Show("Please enter a new " + std::string(Tabs.at(static_cast<std::size_t>(tab_)).Word) +
                            " before clicking on Apply",
                        BoxIcon::Exclamation);
            return ListEdit::NoText;
        }
        CriteriaList& list = List(side);
        // The lists are walked with 16-bit counters: one more entry would overflow them.
        if (static_cast<int>(list.size()) > MaxCriteriaEntries)
            throw RuntimeError(ErrorNumber::Overflow, ErrorDescriptionOf(ErrorNumber::Overflow));
        // There is no duplicate check: applying the same text twice adds it twice. Emptied entries
        // still count toward the size checked above.
        list.push_back(text);
        return ListEdit::Done;
    });
}

ListEdit MailKillForm::cmdDelete_Click(KillSide side, const std::string& text) {
    const char* procedure = side == KillSide::Accept ? "cmdDeleteAccept_Click" : "cmdDeleteKill_Check";
    return Trapped(fatal_, "frmMailKill", procedure, [&] {
        if (text.empty()) {
            boxes_.Show("Please select an entry before clicking on Delete", BoxIcon::Exclamation);
            return ListEdit::NoText;
        }
        CriteriaList& list = List(side);
        // The search starts at the second entry, so the first is never matched. Only the first
        // match is emptied; any later duplicate stays.
        const auto found = std::find(list.begin() + 1, list.end(), text);
        if (found == list.end()) {
            boxes_.Show(side == KillSide::Kill ? "The selected Kill File entry doesn't exist"
                                               : "The selected Accept File entry doesn't exist",
                        BoxIcon::Exclamation);
            return ListEdit::NotFound;
        }
        found->clear(); // emptied in place: positions do not move
        return ListEdit::Done;
    });
}

void MailKillForm::cmdOK_Click() {
    // The tab is stored first, even when no file is written afterwards.
    Trapped(fatal_, "frmMailKill", "cmdOK_Click", [&] { rules_.MailKillTab = tab_; });
    if (killFilePath_.empty()) // no file behind the rules: a run that leaves no trace
        return;
    // With no reportWhile_, or one that returns false, WriteKillFile does the writing and reports
    // through fatal_. Otherwise a failure shows as a critical box naming the path and error, and
    // the form carries on.
    if (!reportWhile_ || !reportWhile_()) {
        WriteKillFile(killFilePath_, rules_, fatal_);
        return;
    }
    try {
        ReplaceStoredFile(killFilePath_, KillFileText(rules_));
    } catch (const RuntimeError& failure) {
        boxes_.Show("Unable to write the mail kill lists to:" + killFilePath_ + "\r\nError " +
                        std::to_string(failure.Number()) + ": " + ErrorDescriptionOf(failure.Number()),
                    BoxIcon::Critical);
    }
}

void MailKillForm::cmdCancel_Click() {
    Trapped(fatal_, "frmMailKill", "cmdCancel_Click", [&] {
        // MailKillTab is not touched here, since only OK stores it.
        rules_.OptMailKill = saved_.OptMailKill;
        rules_.OptKillSize = saved_.OptKillSize;
        rules_.OptBytesKill = saved_.OptBytesKill;
        rules_.OptKillSizeExact = saved_.OptKillSizeExact;
        rules_.OptBytesKillExact = saved_.OptBytesKillExact;
        rules_.OptKillUnknown = saved_.OptKillUnknown;
    });
}

} // namespace pelnor
