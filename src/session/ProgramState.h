#pragma once
// Everything the core keeps for the whole run: the session records, every
// account's list and the settings. One instance, owned by the program.

#include "config/Settings.h"
#include "session/MailboxRecords.h"

#include <string>
#include <vector>

namespace pelnor {

struct ProgramState {
    Pop3Session Session;
    MessageStore Store;
    std::vector<MailList> Lists = std::vector<MailList>(1); // by tab number; 0 unused
    int DisplayedAccount = 0;
    AccountTable Accounts;
    GlobalOptions Options;
    std::string ProgramFolder; // where pelnor.ini, the logs and pelx.tmp live
    std::string DataFolder;    // the program's own read-only files: help, manuals, release notes
    bool WordManual = false;   // "manual.doc" was in the data folder at start-up
    bool PdfManual = false;    // "manual.pdf" was there

    MailList& ListOf(int tab) { return Lists.at(static_cast<std::size_t>(tab)); }
    AccountSettings& AccountOf(int tab) { return Accounts.at(static_cast<std::size_t>(tab)); }
    MailList& ConnectionList() { return ListOf(Session.ConnectionAccount); }
    AccountSettings& ConnectionSettings() { return AccountOf(Session.ConnectionAccount); }
    bool ConnectionOnShow() const { return DisplayedAccount == Session.ConnectionAccount; }

    // Entry of message k of an account, or nullptr when k lies outside its run
    // (surplus replies are dropped rather than written into another account's
    // slots) or the message has not been stored yet.
    MessageEntry* EntryOf(int tab, int k);
    // As EntryOf, but stores message k when it is not yet: what a scan does as it
    // reads each message.
    MessageEntry* MakeEntry(int tab, int k);
    // The store slot of message k of an account, 0 when k lies outside its run.
    // Every session gets a new run, so a slot names one message of one session.
    int MessageSlot(int tab, int k);
    // Messages of an account that are stored: its MessageCount once its scan is
    // done, fewer when the session ended before the scan read them all. Throws
    // std::out_of_range for a tab without a list, as ListOf does.
    int StoredCount(int tab) const;
    // Path of a file in the program folder.
    std::string PathInProgramFolder(const std::string& fileName) const;
    // Path of one of the program's own read-only files; in the program folder
    // when no data folder is set.
    std::string PathInDataFolder(const std::string& fileName) const;
};

} // namespace pelnor
