// The Help menu's manual entries as start-up leaves them, and the viewing
// items wired to their commands (offscreen platform).
#include "mainwindow/MainWindowRig.h"

#include <gtest/gtest.h>

#include <QAction>

namespace pelnor::test {
namespace {

// The data folder named by PELNOR_DATA_DIR for one test.
class DataFolderVariable {
public:
    explicit DataFolderVariable(const std::string& folder) {
        qputenv("PELNOR_DATA_DIR", QByteArray::fromStdString(folder));
    }
    ~DataFolderVariable() { qunsetenv("PELNOR_DATA_DIR"); }
};

TEST(HelpMenuManuals, TheEntriesShownFollowTheManualsInTheDataFolder) {
    struct Case {
        std::vector<std::string> Files;
        bool SingleItem, Submenu;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"manual.doc"}, true, false},
        {{"manual.pdf"}, true, false},
        {{"manual.doc", "manual.pdf"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files.size());
        TempFolder data;
        for (const auto& name : c.Files)
            WriteBytes(data.File(name), "manual");
        DataFolderVariable variable(data.Path().string());
        MainWindowRig rig;
        EXPECT_EQ(c.SingleItem, rig.Window().Action("mnuManual")->isVisible());
        EXPECT_EQ(c.Submenu, rig.Window().Action("mnuManualHeader")->isVisible());
    }
}

TEST(HelpMenuManuals, TheViewingItemsRunTheirCommands) {
    TempFolder data;
    DataFolderVariable variable(data.Path().string());
    MainWindowRig rig("/OV");
    const std::pair<const char*, std::string> items[] = {
        {"mnuReleaseNotes", "The file 'changes.txt' doesn't exist"},
        {"mnuViewMessageFile", "No messages have been saved"},
        {"mnuViewKillFile", "Mail Kill has not been configured"},
    };
    for (const auto& [name, text] : items) {
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Window().Action(name)->trigger();
        ASSERT_FALSE(rig.Boxes.Shown.empty()) << name;
        EXPECT_EQ(text, rig.Boxes.Shown.back().Text) << name;
    }
}

} // namespace
} // namespace pelnor::test
