// frmPassword's rules: OK wants a password, Cancel gives none.
#include "forms/PasswordPromptRules.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Each row sets the typed text and the button pressed, then checks whether the form closes, which
// password it hands back, and whether the refusal box was shown with focus sent back to the text
// box.
TEST(PasswordPromptRules, OkAndCancel) {
    const struct {
        const char* Name;
        const char* Typed;
        bool Ok; // OK pressed, else Cancel
        bool Closed;
        const char* Entered;
        bool Refused; // the box "Please enter your POP3 password", focus back in the text box
    } cases[] = {
        {"OK with a password", "s3cret", true, true, "s3cret", false},
        {"OK with blanks only", " ", true, true, " ", false},
        {"OK with nothing typed", "", true, false, "", true},
        {"Cancel after typing", "typed", false, true, "", false},
        {"Cancel with nothing typed", "", false, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedMessageBoxes boxes;
        PasswordPromptRules prompt(boxes);
        PasswordPromptForm& form = prompt.Form();
        // OK becomes the default button only after the text box has had a key press.
        EXPECT_FALSE(form.OkDefault) << "not the default until a key is pressed";
        prompt.txtPassword_KeyPress();
        EXPECT_TRUE(form.OkDefault);
        // A stale value shows that every row expects it replaced: Cancel leaves "", and OK leaves
        // the typed text, even blanks or nothing.
        form.EnteredPassword = "left from before";
        form.Typed = c.Typed;
        // The box is scripted only for the refusing row, and the size check below proves no other
        // row shows one.
        if (c.Refused)
            boxes.Expect(BoxAnswer::Ok);
        if (c.Ok)
            prompt.cmdOK_Click();
        else
            prompt.cmdCancel_Click();
        EXPECT_EQ(form.Closed, c.Closed);
        EXPECT_EQ(form.EnteredPassword, c.Entered);
        EXPECT_EQ(form.FocusText, c.Refused);
        ASSERT_EQ(boxes.Shown.size(), c.Refused ? 1u : 0u);
        if (c.Refused) {
            EXPECT_EQ(boxes.Shown[0].Text, "Please enter your POP3 password");
            EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Exclamation);
        }
    }
}

} // namespace
} // namespace pelnor::test
