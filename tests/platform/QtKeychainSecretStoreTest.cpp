// The keyring store against a real gnome-keyring-daemon on a bus of the test's own.

#include "platform/qt/QtKeychainSecretStore.h"
#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

using test::PrivateSessionBus;

class QtKeychainSecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus_.Running()) << bus_.Error();
        bus_.UseInThisProcess();
    }
    PrivateSessionBus bus_;
    QtKeychainSecretStore store_;
};

const SecretKey Alice{"Alice", "pop.example.org", "alice", SecretKind::Password};

TEST_F(QtKeychainSecretStoreTest, KeepsTheBytesOfEverySecretAndAnotherProgramFindsThem) {
    ASSERT_TRUE(bus_.StartKeyring(true)) << bus_.Error();
    const struct {
        const char* Name;
        std::string Secret;
    } cases[] = {
        {"ascii", "s3cret"},
        {"utf-8 letters", "p\xC3\xA4\xE2\x82\xAC\xCE\xA9"},
        {"windows-1252 bytes of an older file", "p\xE4\x80"},
        {"emoji", "key\xF0\x9F\x94\x91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(store_.Write(Alice, c.Secret).Status, SecretStatus::Done);
        const SecretReply read = store_.Read(Alice);
        EXPECT_EQ(read.Status, SecretStatus::Done) << read.Reason;
        EXPECT_EQ(read.Secret, c.Secret);
    }
    // Another process on the desktop finds it under the program's name and the entry's key.
    std::string listed;
    ASSERT_EQ(bus_.Run({"secret-tool", "search", "--all", "user",
                        QtKeychainSecretStore::EntryKey(Alice).toStdString()},
                       &listed),
              0);
    EXPECT_NE(listed.find("Pelnor"), std::string::npos) << listed;
}

TEST_F(QtKeychainSecretStoreTest, EachPartOfTheKeyNamesItsOwnEntry) {
    ASSERT_TRUE(bus_.StartKeyring(true)) << bus_.Error();
    const SecretKey others[] = {
        {"Bob", Alice.Server, Alice.Login, SecretKind::Password},
        {Alice.Account, "pop.example.net", Alice.Login, SecretKind::Password},
        {Alice.Account, Alice.Server, "bob", SecretKind::Password},
        {Alice.Account, Alice.Server, Alice.Login, SecretKind::RefreshToken},
        // Parts that hold the joining mark do not run into each other.
        {"Alice/pop.example.org", "alice", "", SecretKind::Password},
    };
    ASSERT_EQ(store_.Write(Alice, "alice's").Status, SecretStatus::Done);
    for (const SecretKey& other : others) {
        SCOPED_TRACE(other.Account + " " + other.Server + " " + other.Login);
        EXPECT_EQ(store_.Read(other).Status, SecretStatus::NotFound);
        ASSERT_EQ(store_.Write(other, "other").Status, SecretStatus::Done);
        EXPECT_EQ(store_.Read(Alice).Secret, "alice's");
        ASSERT_EQ(store_.Remove(other).Status, SecretStatus::Done);
    }
    EXPECT_EQ(store_.Read(Alice).Secret, "alice's");
}

TEST_F(QtKeychainSecretStoreTest, RemovedEntriesAreGoneAndRemovingNothingIsDone) {
    ASSERT_TRUE(bus_.StartKeyring(true)) << bus_.Error();
    ASSERT_EQ(store_.Write(Alice, "s3cret").Status, SecretStatus::Done);
    EXPECT_EQ(store_.Remove(Alice).Status, SecretStatus::Done);
    EXPECT_EQ(store_.Read(Alice).Status, SecretStatus::NotFound);
    EXPECT_EQ(store_.Remove(Alice).Status, SecretStatus::Done);
}

// A locked keyring reads like one without the entry through QtKeychain; it must
// never be taken for "no password", and nothing in it may be lost.
TEST_F(QtKeychainSecretStoreTest, ALockedKeyringSaysSoAndKeepsItsEntries) {
    ASSERT_TRUE(bus_.StartKeyring(true)) << bus_.Error();
    ASSERT_EQ(store_.Write(Alice, "s3cret").Status, SecretStatus::Done);
    ASSERT_TRUE(bus_.LockKeyring()) << bus_.Error();

    EXPECT_EQ(store_.Read(Alice).Status, SecretStatus::Locked);
    EXPECT_EQ(store_.Write(Alice, "other").Status, SecretStatus::Locked);
    EXPECT_EQ(store_.Remove(Alice).Status, SecretStatus::Locked);

    // Opened again (the daemon restarted with its password), the entry is as it
    // was; asked from another process, as this one's keyring session ended with the daemon.
    bus_.StopKeyring();
    ASSERT_TRUE(bus_.StartKeyring(true)) << bus_.Error();
    std::string secret;
    EXPECT_EQ(
        bus_.Run({"secret-tool", "lookup", "user", QtKeychainSecretStore::EntryKey(Alice).toStdString()},
                 &secret),
        0);
    EXPECT_EQ(secret, "czNjcmV0"); // binary data, kept in base64
}

TEST_F(QtKeychainSecretStoreTest, NoKeyringOnTheDesktopIsUnavailable) {
    EXPECT_EQ(store_.Read(Alice).Status, SecretStatus::Unavailable);
    const SecretReply written = store_.Write(Alice, "s3cret");
    EXPECT_EQ(written.Status, SecretStatus::Unavailable);
    EXPECT_FALSE(written.Reason.empty());
    EXPECT_EQ(store_.Remove(Alice).Status, SecretStatus::Unavailable);
}

} // namespace
} // namespace pelnor
