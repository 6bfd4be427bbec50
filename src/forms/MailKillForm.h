#pragma once
// frmMailKill without a window: the mail kill switches, the two size limits and
// the six criteria lists, two at a time on three tabs. The switches are edited in
// place and put back by Cancel; Apply and Delete change the lists at once, and
// only OK writes mailkill.txt (the caller then writes pelnor.ini, which holds the
// switches). Controls are named as in the window.

#include "config/KillRules.h"
#include "failure/ErrorTrap.h"
#include "views/MessageBoxes.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelnor {

enum class KillSide { Accept, Kill };

namespace MailKillTabs {
constexpr int Senders = 0;
constexpr int Subjects = 1;
constexpr int Addressees = 2;
constexpr int Count = 3;
} // namespace MailKillTabs

// What an Apply or a Delete did.
enum class ListEdit {
    Done,     // the list changed: the box is refilled and its text emptied
    NoText,   // nothing typed: a message was shown and the box gets the focus back
    NotFound, // Delete of a text not in the list: a message was shown
};

class MailKillForm {
public:
    // killFilePath: where OK writes the lists; empty in a run that leaves no settings behind.
    MailKillForm(KillRules& rules, MessageBoxes& boxes, FatalErrorReporter& fatal, std::string killFilePath);

    // MailKillTab when 0 to 2, else the first tab.
    int FirstTab() const;
    const KillRules& Rules() const { return rules_; }

    // Loading: the six switches copied for Cancel; setControls puts them into the
    // controls (their change handling storing the same values again); the
    // enabling rules; the captions and lists of the first tab.
    void Form_Load(const std::function<void()>& setControls);

    // The enabling rules; Enabled tells a control's state by its name, and a
    // disabled text box shows a grey background.
    void SetMailKillFormStatus();
    bool Enabled(const std::string& control) const;

    // The tab on show, its frame captions and the sorted entries of its two lists.
    void TabKill_Click(int tab);
    int Tab() const { return tab_; }
    std::string FrameCaption(KillSide side) const;
    std::vector<std::string> Entries(KillSide side) const;

    void chkActive_Click(bool ticked);
    void chkSize_Click(bool ticked);
    void chkSizeExact_Click(bool ticked);
    void chkKillUnknown_Click(bool ticked);
    void txtBytes_Change(const std::string& text);
    void txtExactBytes_Change(const std::string& text);

    // Apply appends the text as typed; Delete empties the first entry equal to it.
    ListEdit cmdApply_Click(KillSide side, const std::string& text);
    ListEdit cmdDelete_Click(KillSide side, const std::string& text);

    void cmdOK_Click();
    void cmdCancel_Click();
    // While this answers true (a session is open), a kill file that cannot be
    // written is reported in a message box rather than ending the program, which
    // would lose the session and its marks.
    void ReportWriteFailuresWhile(std::function<bool()> condition) { reportWhile_ = std::move(condition); }

private:
    CriteriaList& List(KillSide side);
    const CriteriaList& List(KillSide side) const;
    void SetEnabled(const std::vector<std::string>& names, bool on);

    KillRules& rules_;
    MessageBoxes& boxes_;
    FatalErrorReporter& fatal_;
    std::string killFilePath_;
    KillRules saved_; // the six switches at loading (its lists unused)
    int tab_ = 0;
    std::map<std::string, bool> enabled_;
    std::function<bool()> reportWhile_;
};

} // namespace pelnor
