#pragma once
// pelnor.ini: the reader, the writer and the account option lines.
// The reader recognises a line by its first four characters; the writer
// always writes the whole file anew in one fixed order.

#include "config/KillRules.h"
#include "config/Settings.h"
#include "failure/ErrorTrap.h"
#include "views/MainWindowFrame.h"

#include <string>
#include <vector>

namespace pelnor {

constexpr const char* IniFileName = "pelnor.ini";

// The account tabs and the Account menu, as the reader and writer see them.
class IniFileTabs {
public:
    virtual ~IniFileTabs() = default;
    // Captions of tabs 1 to n, in tab order (element 0 is tab 1): the writer
    // gives each account the options of the first tab that carries its name.
    virtual std::vector<std::string> TabCaptions() = 0;
    // Rebuilds the Account menu once the file has been read.
    virtual void SetDynamicMenus() = 0;
};

// Puts each account's password where it is to be kept before the file is
// written: the desktop's keyring, or the file itself.
class IniPasswordKeeper {
public:
    virtual ~IniPasswordKeeper() = default;
    virtual void BeforeSave(AccountTable& accounts, const GlobalOptions& options) = 0;
};

// What the reader and writer work on; the references live for the whole run.
struct IniFileContext {
    std::string Path; // full path of pelnor.ini
    AccountTable& Accounts;
    GlobalOptions& Options;
    KillRules& Kill;
    MainWindowFrame& Window;
    FatalErrorReporter& Fatal;
    IniFileTabs& Tabs;
    // A run that leaves no settings behind (/I): the writer keeps its text here and
    // the reader reads it back, so pelnor.ini is neither read nor changed.
    bool InMemory = false;
    std::string MemoryText{};
    // Where passwords are kept; none: in the file.
    IniPasswordKeeper* Passwords = nullptr;
};

// Resets the fields the file sets, then reads it (MemoryText when InMemory); accounts behind a blank
// "Account=" line move down to close the gap. Any failure (missing or
// unreadable file, conversion failure, 21st account or alias) ends the program
// through the fatal report ("frmMain", "ReadIniFile"); lines read before it keep their effect.
void ReadIniFile(IniFileContext& ini);

// Writes the whole file from memory (to MemoryText when InMemory). A failure ends the program through the
// fatal report ("DsSock", "SaveIniFile") and leaves the old file as it was.
void SaveIniFile(IniFileContext& ini);

// Appends the option lines of the account on tab to out (CR LF ended).
void SaveTabOptions(const IniFileContext& ini, int tab, std::string& out);

// The whole text SaveIniFile writes, without touching the disk.
std::string IniFileText(IniFileContext& ini);

} // namespace pelnor
