// Where passwords go when the settings are saved and where they come from at
// connection, with a keyring in memory that can be locked or absent.
#include "config/KeyringPasswords.h"
#include "config/IniFixture.h"
#include "config/Scrambler.h"
#include "support/MemorySecretStore.h"

namespace pelnor::test {
namespace {

// Counts the writes, to show an unchanged password is not written again.
class CountingSecretStore : public MemorySecretStore {
public:
    int Writes = 0;
    SecretReply Write(const SecretKey& key, const std::string& secret) override {
        ++Writes;
        return MemorySecretStore::Write(key, secret);
    }
};

class KeyringPasswordsTest : public IniFixture {
protected:
    void SetUp() override {
        ini.Passwords = &keyring;
        AddAccount(1, "Alice", "alice", "s3cret");
        AddAccount(2, "Bob", "bob", "");
    }
    void AddAccount(int slot, const std::string& name, const std::string& login,
                    const std::string& password) {
        Slot(slot).Name = name;
        Slot(slot).Server = "pop.example.org";
        Slot(slot).Login = login;
        Slot(slot).Password = password;
    }
    std::string File() const { return ReadBytes(ini.Path); }
    // The file read back as at the next start: nothing of this run's memory left.
    void Restart() { ReadIniFile(ini); }
    SecretReply InStore(const std::string& name, const std::string& login) {
        return store.Read({name, "pop.example.org", login, SecretKind::Password});
    }

    CountingSecretStore store;
    RecordingLogger log;
    RecordingSessionView view;
    KeyringPasswords keyring{store, log, view};
};

const std::string Scrambled = "EPassword=" + ScrambledPasswordText("s3cret", ScramblerKey()) + "\r\n";

TEST_F(KeyringPasswordsTest, AScrambledPasswordMovesToTheKeyringAtTheFirstSaveAndComesBackAfterARestart) {
    // A file written before the keyring was used.
    ini.Passwords = nullptr;
    SaveIniFile(ini);
    ASSERT_NE(File().find("Login=alice\r\n" + Scrambled), std::string::npos);
    Restart();
    ini.Passwords = &keyring;
    SaveIniFile(ini);
    EXPECT_EQ(InStore("Alice", "alice").Secret, "s3cret");
    EXPECT_NE(File().find("Login=alice\r\nEPassword=\r\nKeyringPassword=True\r\n"), std::string::npos);
    EXPECT_EQ(File().find(Scrambled), std::string::npos);
    // Bob has no password: nothing goes to the keyring, nor is he marked.
    EXPECT_NE(File().find("Login=bob\r\nEPassword=\r\nAcOpt"), std::string::npos);
    EXPECT_EQ(store.Size(), 1u);

    Restart();
    EXPECT_TRUE(Slot(1).PasswordInKeyring);
    EXPECT_EQ(Slot(1).Password, "");
    EXPECT_EQ(keyring.Load(Slot(1)), SecretStatus::Done);
    EXPECT_EQ(Slot(1).Password, "s3cret");
    // Read back and saved again unchanged: not written again.
    const int writes = store.Writes;
    SaveIniFile(ini);
    EXPECT_EQ(store.Writes, writes);
    EXPECT_TRUE(log.Session.empty());
}

// A keyring that cannot take the password leaves it in the file, says so once
// in the log and once on the status line, and a later save that can moves it.
TEST_F(KeyringPasswordsTest, ALockedOrAbsentKeyringLeavesThePasswordInTheFile) {
    const struct {
        SecretStatus State;
        const char* Said;
    } cases[] = {{SecretStatus::Locked, "is locked"}, {SecretStatus::Unavailable, "does not answer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        CountingSecretStore fresh;
        RecordingLogger freshLog;
        RecordingSessionView freshView;
        KeyringPasswords freshKeyring{fresh, freshLog, freshView};
        ini.Passwords = &freshKeyring;
        Slot(1).PasswordInKeyring = false;
        Slot(1).Keyring = {};
        fresh.State = c.State;
        SaveIniFile(ini);
        SaveIniFile(ini);
        EXPECT_NE(File().find("Login=alice\r\n" + Scrambled + "AcOpt"), std::string::npos);
        EXPECT_EQ(Slot(1).Password, "s3cret");
        ASSERT_EQ(freshLog.Session.size(), 1u);
        EXPECT_EQ(freshLog.Session[0].Level, 1);
        EXPECT_EQ(freshLog.Session[0].Text.rfind("The password of account 'Alice' is kept in pelnor.ini: the "
                                                 "desktop's keyring " +
                                                     std::string(c.Said),
                                                 0),
                  0u)
            << freshLog.Session[0].Text;
        EXPECT_EQ(freshView.Note,
                  " Passwords kept in pelnor.ini: the desktop's keyring " + std::string(c.Said));

        fresh.State = SecretStatus::Done;
        SaveIniFile(ini);
        EXPECT_NE(File().find("Login=alice\r\nEPassword=\r\nKeyringPassword=True\r\n"), std::string::npos);
        EXPECT_EQ(fresh.Read({"Alice", "pop.example.org", "alice", SecretKind::Password}).Secret, "s3cret");
    }
}

// A password the keyring holds but could not give (locked at start) is never
// taken for "no password": the mark stays, the entry stays, and it is read
// once the keyring is open.
TEST_F(KeyringPasswordsTest, APasswordThatCouldNotBeReadStaysInTheKeyring) {
    SaveIniFile(ini);
    Restart();
    store.State = SecretStatus::Locked;
    EXPECT_EQ(keyring.Load(Slot(1)), SecretStatus::Locked);
    EXPECT_EQ(Slot(1).Password, "");
    ASSERT_FALSE(log.Session.empty());
    EXPECT_EQ(
        log.Session.back().Text,
        "The password of account 'Alice' could not be read: the desktop's keyring is locked (keyring not "
        "answering)");
    SaveIniFile(ini);
    EXPECT_NE(File().find("Login=alice\r\nEPassword=\r\nKeyringPassword=True\r\n"), std::string::npos);

    store.State = SecretStatus::Done;
    EXPECT_EQ(keyring.Load(Slot(1)), SecretStatus::Done);
    EXPECT_EQ(Slot(1).Password, "s3cret");
}

// What happens to an account's entry when the account changes, table of
// changes made after the password went to the keyring.
TEST_F(KeyringPasswordsTest, TheEntryFollowsItsAccount) {
    const struct {
        const char* Name;
        std::function<void(AccountSettings&, GlobalOptions&)> Change;
        std::string EntryName, EntryLogin; // where the password is now; "" none
        bool InFile;                       // the scrambled password is in the file
    } cases[] = {
        {"renamed", [](AccountSettings& a, GlobalOptions&) { a.Name = "Alice at home"; }, "Alice at home",
         "alice", false},
        {"another login", [](AccountSettings& a, GlobalOptions&) { a.Login = "alice2"; }, "Alice", "alice2",
         false},
        {"a new password", [](AccountSettings& a, GlobalOptions&) { a.Password = "n3w"; }, "Alice", "alice",
         false},
        {"password removed", [](AccountSettings& a, GlobalOptions&) { a.Password.clear(); }, "", "", false},
        {"deleted", [](AccountSettings& a, GlobalOptions&) { a.Name.clear(); }, "", "", false},
        {"option off", [](AccountSettings&, GlobalOptions& o) { o.KeyringPasswords = 0; }, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        options.KeyringPasswords = 1;
        Slot(1).PasswordInKeyring = false;
        Slot(1).Keyring = {};
        for (const char* login : {"alice", "alice2"})
            for (const char* name : {"Alice", "Alice at home"})
                store.Remove({name, "pop.example.org", login, SecretKind::Password});
        SaveIniFile(ini);
        ASSERT_EQ(store.Size(), 1u);

        c.Change(Slot(1), options);
        const std::string password = Slot(1).Password;
        SaveIniFile(ini);
        if (c.EntryName.empty()) {
            EXPECT_EQ(store.Size(), 0u);
            EXPECT_EQ(File().find("KeyringPassword="), std::string::npos);
        } else {
            EXPECT_EQ(store.Size(), 1u);
            EXPECT_EQ(InStore(c.EntryName, c.EntryLogin).Secret, password);
        }
        EXPECT_EQ(File().find(Scrambled) != std::string::npos, c.InFile);
        EXPECT_EQ(File().find("OptKeyringPasswords=0\r\n") != std::string::npos,
                  options.KeyringPasswords == 0);
        // A freed slot keeps no mark for the account added to it next.
        if (!Slot(1).InUse()) {
            EXPECT_FALSE(Slot(1).PasswordInKeyring);
        }
    }
}

TEST_F(KeyringPasswordsTest, TheOptionIsReadBackAndOnWhenNotWritten) {
    ReadLines("[Global Options]\r\nOptKeyringPasswords=0\r\n");
    EXPECT_EQ(options.KeyringPasswords, 0);
    ReadLines("[Global Options]\r\nOptLoggingLevel=1\r\n");
    EXPECT_EQ(options.KeyringPasswords, 1);
}

} // namespace
} // namespace pelnor::test
