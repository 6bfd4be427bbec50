/*
 * Tests how the writable program folder and the read-only data folder are chosen from environment
 * variables and the executable's folder. ScopedEnvironment sets or clears one variable for a scope
 * and restores it on destruction, so nested scopes in one test can walk the fallbacks in order.
 * ProgramFolder is checked for PELNOR_HOME, then a writable executable folder, then XDG_DATA_HOME
 * or HOME/.local/share. DataFolder is checked for PELNOR_DATA_DIR, then share/pelnor beside bin,
 * then the build tree.
 */
#include "config/ProgramFolder.h"
#include "config/DataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string before setenv, which may replace the storage getenv
    // pointed to; a nullopt value unsets the variable.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolderTest, PelnorHomeWinsAndIsCreated) {
    TempFolder temp;
    const fs::path home = temp.Path() / "a" / "b";
    // The trailing slash is expected to be dropped from the result, and both missing levels are
    // created.
    ScopedEnvironment env("PELNOR_HOME", home.string() + "/");
    EXPECT_EQ(ProgramFolder(temp.Path().string()), home.string());
    EXPECT_TRUE(fs::is_directory(home));
}

TEST(ProgramFolderTest, AWritableExecutableFolderIsUsedAsItIs) {
    TempFolder temp;
    ScopedEnvironment env("PELNOR_HOME", std::nullopt);
    EXPECT_EQ(ProgramFolder(temp.Path().string()), temp.Path().string());
    EXPECT_TRUE(fs::is_empty(temp.Path())); // the write probe leaves nothing behind
}

TEST(ProgramFolderTest, OtherwiseTheDataHomeFolder) {
    TempFolder temp;
    // A folder that does not exist is not writable, so the data-home fallbacks are reached, and it
    // is never created.
    const std::string unusable = (temp.Path() / "missing").string();
    ScopedEnvironment home("PELNOR_HOME", std::nullopt);
    {
        ScopedEnvironment data("XDG_DATA_HOME", (temp.Path() / "data").string());
        EXPECT_EQ(ProgramFolder(unusable), (temp.Path() / "data" / "pelnor").string());
        EXPECT_TRUE(fs::is_directory(temp.Path() / "data" / "pelnor"));
    }
    // Declared after the inner scope has restored the variable; clearing it sends ProgramFolder to
    // HOME/.local/share.
    ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment user("HOME", temp.Path().string());
    EXPECT_EQ(ProgramFolder(unusable), (temp.Path() / ".local" / "share" / "pelnor").string());
    EXPECT_TRUE(fs::is_directory(temp.Path() / ".local" / "share" / "pelnor"));
    EXPECT_FALSE(fs::exists(unusable));
}

// The program's own read-only files: an explicit choice, then the installed
// layout beside bin/, then the build tree.
TEST(DataFolderTest, ChosenThenInstalledThenBuildTree) {
    TempFolder temp;
    const fs::path bin = temp.Path() / "usr" / "bin";
    fs::create_directories(bin);
    {
        ScopedEnvironment env("PELNOR_DATA_DIR", std::nullopt);
        // With no share/pelnor beside bin, the build tree is used, compared after lexical
        // normalisation.
        EXPECT_EQ(DataFolder(bin.string()), fs::path(PELNOR_BUILD_DATA_DIR).lexically_normal().string());
        fs::create_directories(temp.Path() / "usr" / "share" / "pelnor");
        EXPECT_EQ(DataFolder(bin.string()), (temp.Path() / "usr" / "share" / "pelnor").string());
    }
    // As with PELNOR_HOME, the trailing slash is dropped.
    ScopedEnvironment env("PELNOR_DATA_DIR", (temp.Path() / "mine/").string());
    EXPECT_EQ(DataFolder(bin.string()), (temp.Path() / "mine").string());
}

} // namespace
} // namespace pelnor::test
