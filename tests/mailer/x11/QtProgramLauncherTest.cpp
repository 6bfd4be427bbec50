#include "platform/x11/QtProgramLauncher.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pelnor {
namespace {

namespace fs = std::filesystem;

class QtProgramLauncherTest : public ::testing::Test {
protected:
    test::TempFolder Temp;
    const fs::path& Folder = Temp.Path();
    QtProgramLauncher Launcher;
    void SetUp() override {
        fs::create_directory(Folder / "work");
        // Records its working directory and each argument it was given.
        std::ofstream(Folder / "recorder") << "#!/bin/sh\npwd > launched.tmp\n"
                                              "for a in \"$@\"; do echo \"[$a]\" >> launched.tmp; done\n"
                                              "mv launched.tmp launched.txt\n";
        fs::permissions(Folder / "recorder", fs::perms::owner_all);
        std::ofstream(Folder / "notes.txt") << "a document\n";
    }
    std::string Launched() {
        const auto file = Folder / "work" / "launched.txt";
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

TEST_F(QtProgramLauncherTest, StartsTheProgramWithoutAShell) {
    const int result = Launcher.OpenFile((Folder / "recorder").string(),
                                         "\"two words\" plain '$HOME;touch' x*", (Folder / "work").string());
    EXPECT_GT(result, 32);
    EXPECT_EQ(Launched(), (Folder / "work").string() + "\n[two words]\n[plain]\n['$HOME;touch']\n[x*]\n");
}

TEST_F(QtProgramLauncherTest, FindsARelativeNameFromTheWorkingDirectory) {
    EXPECT_GT(Launcher.OpenFile("../recorder", "", (Folder / "work").string()), 32);
    EXPECT_EQ(Launched(), (Folder / "work").string() + "\n");
}

TEST_F(QtProgramLauncherTest, ReportsWhatIsMissingWithTheShellCodes) {
    const std::string work = (Folder / "work").string();
    struct Case {
        std::string File, Directory;
        int Result;
    };
    const Case cases[] = {
        {"pelnor-no-such-program", work, 2},
        {(Folder / "missing").string(), work, 2},
        {(Folder / "nofolder" / "mailer").string(), work, 3},
        {"nofolder/mailer", work, 3},
        {(Folder / "recorder").string(), (Folder / "nofolder").string(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File + " in " + c.Directory);
        EXPECT_EQ(Launcher.OpenFile(c.File, "", c.Directory), c.Result);
    }
}

} // namespace
} // namespace pelnor
