// Pelnor installed under a prefix as `cmake --install` puts it, then started
// from there: it finds its own read-only files in <prefix>/share/pelnor.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"

#include "config/IniFile.h"
#include "failure/FatalReport.h"
#include "logs/FileLogger.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

constexpr int InstallLimitMs = 120000;
constexpr int ExitLimitMs = 30000;
const fs::path BuildDataFolder = PELNOR_BUILD_DATA_DIR;
const std::string AppId = PELNOR_APP_ID;

// `cmake --install <build> --prefix <prefix>`: empty when it worked, else what it said.
std::string Install(const fs::path& prefix) {
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(PELNOR_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(PELNOR_BINARY_DIR), QStringLiteral("--prefix"),
                 QString::fromStdString(prefix.string())});
    if (!cmake.waitForFinished(InstallLimitMs)) {
        cmake.kill();
        cmake.waitForFinished(5000);
        return "cmake --install did not finish";
    }
    const std::string said = cmake.readAll().toStdString();
    return cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0
               ? std::string()
               : "cmake --install failed:\n" + said;
}

// A settings file that start-up cannot read, so the program ends through the
// fatal report, whose diagnostic lines go to LOG.TXT.
void SpoilSettings(const PreparedHome& home) {
    std::string ini = ReadBytes(home.File(IniFileName));
    const auto line = ini.find("\r\nMFSize=");
    ASSERT_NE(std::string::npos, line);
    const auto value = ini.find('=', line) + 1;
    ini.replace(value, ini.find("\r\n", value) - value, "huge");
    WriteBytes(home.File(IniFileName), ini);
}

// Line 004 of the fatal report's diagnostics: Word manual, PDF manual, ... as read by the installed program.
std::vector<std::string> ManualFlagsOfAFatalRun(const fs::path& prefix) {
    PreparedHome home(110);
    SpoilSettings(home);
    QProcessEnvironment env;
    env.insert(QStringLiteral("PELNOR_DATA_DIR"), QString()); // empty: found beside the program
    PelnorProcess pelnor(home.Path(), {}, env, QString::fromStdString((prefix / "bin" / "pelnor").string()));
    EXPECT_TRUE(pelnor.Started());
    EXPECT_TRUE(pelnor.WaitForExit(ExitLimitMs)) << pelnor.ErrorText();
    EXPECT_EQ(FatalExitCode, pelnor.ExitCode()) << pelnor.ErrorText();
    for (const std::string& text : home.LogTexts(SessionLogFileName))
        if (text.rfind("004: ", 0) == 0) {
            std::istringstream fields(text.substr(5));
            std::vector<std::string> flags;
            for (std::string flag; fields >> flag;)
                flags.push_back(flag);
            return flags;
        }
    ADD_FAILURE() << "no diagnostic line 004 in " << home.File(SessionLogFileName);
    return {};
}

TEST(InstalledProgram, InstallPutsTheProgramItsDataAndItsDesktopFilesUnderThePrefix) {
    TempFolder prefix;
    ASSERT_EQ("", Install(prefix.Path()));
    const fs::path share = prefix.Path() / "share";
    EXPECT_TRUE(fs::is_regular_file(prefix.Path() / "bin" / "pelnor"));
    EXPECT_NE(fs::perms::none,
              fs::status(prefix.Path() / "bin" / "pelnor").permissions() & fs::perms::others_exec);
    EXPECT_TRUE(fs::is_regular_file(share / "applications" / (AppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(share / "metainfo" / (AppId + ".metainfo.xml")));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(
            QString::fromStdString((share / "icons/hicolor" / box / "apps" / (AppId + ".png")).string()));
        EXPECT_EQ(QSize(size, size), icon.size()) << box;
    }
    // Whatever the build made for the data folder is installed there, file by file.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BuildDataFolder)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), BuildDataFolder);
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes((share / "pelnor" / relative).string()))
            << relative;
    }
    EXPECT_GT(files, 0) << "the build put nothing into " << BuildDataFolder;
}

TEST(InstalledProgram, FindsItsManualInItsOwnDataFolderAndNotInTheBuildTree) {
    if (!fs::exists(BuildDataFolder / "manual.pdf") || !fs::exists(BuildDataFolder / "pelnor.qhc"))
        GTEST_SKIP() << "this build made no manual.pdf and pelnor.qhc in " << BuildDataFolder
                     << " (the help build), so there is nothing for an installed program to find";
    TempFolder prefix;
    ASSERT_EQ("", Install(prefix.Path()));
    const fs::path data = prefix.Path() / "share" / "pelnor";
    ASSERT_TRUE(fs::is_regular_file(data / "pelnor.qhc"));
    ASSERT_TRUE(fs::is_regular_file(data / "changes.txt"));

    std::vector<std::string> flags = ManualFlagsOfAFatalRun(prefix.Path());
    ASSERT_GE(flags.size(), 2u);
    EXPECT_EQ("True", flags[1]) << "the PDF manual in " << data;

    // Without the installed copy the program finds none, though the build tree still has one.
    fs::remove(data / "manual.pdf");
    flags = ManualFlagsOfAFatalRun(prefix.Path());
    ASSERT_GE(flags.size(), 2u);
    EXPECT_EQ("False", flags[1]);
}

} // namespace
} // namespace pelnor::test
