// The toolbar's lines 033 to 039 of the fatal error report.
#include "maillist/ToolbarDiagnostics.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

// A surface that draws nothing and always reports time zero, so the toolbar can be driven with no
// window or timer behind it.
class SilentSurface : public ToolbarSurface {
public:
    void DrawToolbarFace(int, int, bool) override {}
    void ShowTooltipWindow(const std::string&) override {}
    void HideTooltipWindow() override {}
    void SetTimerInterval(int) override {}
    double NowSeconds() override { return 0; }
    void RunToolbarCommand(ToolbarCommand) override {}
};

TEST(ToolbarDiagnosticsTest, LinesShowTheStateWhenTheReportIsWritten) {
    SilentSurface surface;
    ToolbarControl toolbar(surface);
    GlobalOptions options;
    Diagnostics diagnostics;
    // Contributing only registers the toolbar's lines; the values are taken when Lines is called
    // at the end.
    ContributeToolbarDiagnostics(diagnostics, toolbar, options);

    // Changed after contributing: the report reads the values late.
    toolbar.ChangeToolbarButton(0, ToolbarButtonState::Disabled);
    toolbar.ChangeToolbarButton(18, ToolbarButtonState::Disabled);
    toolbar.MouseDown(1, 60, 12); // presses button 2
    options.ShowToolbar = 0;

    const std::vector<std::string> lines = diagnostics.Lines();
    // Returns the first report line that starts with the number and a colon, or "missing" so a
    // failed check shows readable text.
    auto line = [&lines](const std::string& number) {
        for (const std::string& l : lines)
            if (l.rfind(number + ":", 0) == 0)
                return l;
        return std::string("missing");
    };
    EXPECT_EQ(line("033"), "033: 2 2 -1 0");
    EXPECT_EQ(line("034"), "034: 2 0 1 0 0 0 0");
    EXPECT_EQ(line("035"), "035: 0 0 0 0 0 0 0");
    EXPECT_EQ(line("036"), "036: 0 0 0 0 2 0");
    EXPECT_EQ(line("037"), "037: 0 31 55 86 110 141 165");
    EXPECT_EQ(line("038"), "038: 189 220 244 268 299 330 354");
    EXPECT_EQ(line("039"), "039: 385 416 440 471 495 0");
}

} // namespace
} // namespace pelnor
