// The Help menu's manual entries as start-up leaves them, the viewing items
// wired to their commands, and what the program says when the desktop's
// opener (a fake one named by PELNOR_OPENER) fails (offscreen platform).
#include "mainwindow/MainWindowRig.h"
#include "platform/qt/QtFileOpener.h"
#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <fstream>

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

// The opener named by PELNOR_OPENER for one test: a script that notes its
// start in "started" and then runs body.
class FakeOpener {
public:
    FakeOpener(const TempFolder& folder, const std::string& body) : script_(folder.File("opener")) {
        std::ofstream(script_) << "#!/bin/sh\ntouch \"" << folder.File("started") << "\"\n" << body << "\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        qputenv(OpenerVariable, QByteArray::fromStdString(script_));
    }
    ~FakeOpener() { qunsetenv(OpenerVariable); }
    const std::string& Script() const { return script_; }

private:
    std::string script_;
};

TEST(OpenerFailures, EachFailureOfTheOpenerIsToldInItsOwnWords) {
    const struct {
        const char* body; // nullptr: no opener at all
        const char* says; // after "Unable to display file changes.txt: "
    } cases[] = {
        {"exit 3", "no program is set up to open '.txt' files"},
        {"exit 4", "the file opener '@' failed with code 4"},
        {nullptr, "the file opener '@' is missing or cannot be started"},
        // It ran the viewer itself, and failed only after a while.
        {"sleep 2.5; exit 5", "the file opener '@' failed with code 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body ? c.body : "missing");
        TempFolder data, tools;
        WriteBytes(data.File("changes.txt"), "notes\r\n");
        DataFolderVariable variable(data.Path().string());
        FakeOpener opener(tools, c.body ? c.body : "exit 0");
        if (!c.body)
            std::filesystem::remove(opener.Script());
        MainWindowRig rig;
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Window().Action("mnuReleaseNotes")->trigger();
        ASSERT_TRUE(WaitUntil([&] { return !rig.Boxes.Shown.empty(); }, 20000));
        std::string says = c.says;
        if (const auto at = says.find('@'); at != std::string::npos)
            says.replace(at, 1, opener.Script());
        EXPECT_EQ("Unable to display file changes.txt: " + says, rig.Boxes.Shown.back().Text);
        EXPECT_EQ(BoxIcon::Critical, rig.Boxes.Shown.back().Icon);
    }
}

// The opener runs the viewer itself and stays until the test lets it go:
// meanwhile the window goes on taking the user's clicks, and the failure is
// shown when the opener ends.
TEST(OpenerFailures, TheWindowStaysInUseWhileTheOpenerRunsAndHearsOfItsEnd) {
    TempFolder data, tools;
    WriteBytes(data.File("changes.txt"), "notes\r\n");
    DataFolderVariable variable(data.Path().string());
    const std::string release = tools.File("release");
    FakeOpener opener(tools, "while [ ! -e \"" + release + "\" ]; do sleep 0.05; done\nexit 4");
    MainWindowRig rig;
    rig.Window().show();
    rig.Window().Action("mnuReleaseNotes")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(tools.File("started")); }));

    rig.ClickTab(2);
    EXPECT_EQ(2, rig.State().DisplayedAccount);
    EXPECT_TRUE(rig.Boxes.Shown.empty());

    rig.Boxes.Expect(BoxAnswer::Ok);
    WriteBytes(release, "");
    ASSERT_TRUE(WaitUntil([&] { return !rig.Boxes.Shown.empty(); }));
    EXPECT_EQ("Unable to display file changes.txt: the file opener '" + opener.Script() +
                  "' failed with code 4",
              rig.Boxes.Shown.back().Text);
}

} // namespace
} // namespace pelnor::test
