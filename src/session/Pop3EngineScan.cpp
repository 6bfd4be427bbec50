// The retrieval passes: headers (TOP), envelopes (*ENV) and sizes (LIST), in
// the initial scan and in the later passes that the Online menu starts.

#include "session/AccountStatus.h"
#include "session/HeaderRules.h"
#include "session/LineFields.h"
#include "session/Pop3Engine.h"

#include <stdexcept>

namespace pelnor {

// Reads the third blank-separated field of the TOP command last sent. "0" gives 0 and any other
// count gives 1, so "TOP 7 0" gives 0 and "TOP 7 20" gives 1. That value is what the header block
// is started with when the +OK arrives.
int Pop3Engine::TopLinesOf(const std::string& command) {
    return SpaceField(command, 3) == "0" ? 0 : 1;
}

void Pop3Engine::SendTop(ReplyKind kind, int k) {
    SendPOP3Command(kind, dialogue_.TopCommand(k));
}

void Pop3Engine::SendEnv(ReplyKind kind, int k) {
    SendPOP3Command(kind, Pop3Dialogue::EnvCommand(k));
}

// Handles one TOP reply of the initial scan in three steps. The +OK starts the header block. Each
// data line is kept and parsed into Parsed. The end either asks for the envelope of the same
// message or stores the message and moves to the next one to read.
void Pop3Engine::OnTOP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    const AccountSettings& account = state_.ConnectionSettings();
    switch (part) {
    case ReplyPart::Status:
        s.Parsed.Block.Start(TopLinesOf(s.LastCommand));
        DataFollows();
        break;
    case ReplyPart::Data:
        s.Parsed.Block.Add(line);
        ApplyHeaderLine(s.Parsed, line);
        break;
    case ReplyPart::End:
        // ScanCommandAfter makes the same choice, so a pipelined scan sends the *ENV for this same
        // ScanIndex right after its TOP.
        if (s.EnvelopesWanted && RetrieveOn(account.RetrieveEnvelopes)) {
            // The headers stay in Parsed until the envelope of the same message is read.
            s.AwaitingStatus = true;
            // The list is marked as holding envelopes as soon as the first *ENV is sent.
            state_.ConnectionList().EnvelopesRetrieved = true;
            SendEnv(ReplyKind::ScanEnvelope, s.ScanIndex);
            return;
        }
        // With no envelope to follow, only the header columns are written.
        StoreScannedMessage(false);
        NextScanStep();
        break;
    }
}

void Pop3Engine::OnENV(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.EnvelopeLine = 1;
        DataFollows();
        break;
    case ReplyPart::Data:
        ApplyEnvelopeLine(s.Parsed, s.EnvelopeLine, line);
        break;
    case ReplyPart::End:
        StoreScannedMessage(true);
        NextScanStep();
        break;
    }
}

// Copies Parsed into the entry of message ScanIndex. If MakeEntry finds no slot for that index,
// nothing is stored and the grid is left untouched. The grid row is made only while the
// connection's tab is the one on show.
void Pop3Engine::StoreScannedMessage(bool withEnvelope) {
    const Pop3Session& s = state_.Session;
    MessageEntry* entry = state_.MakeEntry(s.ConnectionAccount, s.ScanIndex);
    if (!entry)
        return;
    const ParsedHeader& p = s.Parsed;
    entry->DeletionMark = 0;
    entry->Symbol = Picture::HeadersRead;
    StoreHeaderValues(*entry, p);
    StoreEnvelopeValues(*entry, p);
    entry->HeaderBlock = p.Block; // unread after an envelope-only scan
    entry->NewInCheck = s.Check.IsNew(s.ScanIndex);
    // Uids is indexed by the message number as it stands. An index past its end leaves the entry's
    // Uid as it was.
    if (static_cast<std::size_t>(s.ScanIndex) < s.Check.Uids.size())
        entry->Uid = s.Check.Uids[static_cast<std::size_t>(s.ScanIndex)];
    if (!state_.ConnectionOnShow())
        return;
    MakeGridRow(s.ScanIndex, *entry);
    WriteHeaderColumns(s.ScanIndex, *entry);
    if (withEnvelope)
        WriteEnvelopeColumns(s.ScanIndex, *entry);
}

// Moves the scan on to NextToRead(ScanIndex). Every message skipped on the way is stored unread.
// For example, with ScanIndex 3, a next of 6 and 10 messages, messages 4 and 5 are stored unread
// and 6 is asked for. The loop stops at MessageCount, so a next past the end stores no entries
// beyond the run.
void Pop3Engine::NextScanStep() {
    Pop3Session& s = state_.Session;
    const int next = NextToRead(s.ScanIndex);
    for (int k = s.ScanIndex + 1; k < next && k <= state_.ConnectionList().MessageCount; ++k)
        StoreUnreadMessage(k);
    s.ScanIndex = next;
    // Every message before next is done, so with a next of 6 the progress shows 5.
    services_.View.ShowProgress(next - 1, state_.ConnectionList().MessageCount);
    // Past the last message the scan ends here, and no command is sent by this step.
    if (next > state_.ConnectionList().MessageCount) {
        EndOfInitialScan();
        return;
    }
    // The next reply begins with a status line. Parsed is cleared so that no value of this message
    // carries into the next one.
    s.AwaitingStatus = true;
    s.Parsed.Clear();
    if (RetrieveOn(state_.ConnectionSettings().RetrieveHeaders)) {
        SendTop(ReplyKind::ScanTop, next);
    } else {
        state_.ConnectionList().EnvelopesRetrieved = true;
        SendEnv(ReplyKind::ScanEnvelope, next);
    }
}

// Gives each message from 1 to count an empty entry marked as listed only. It stops at the first k
// with no slot. Slots rise with k, so every higher k would lie outside the run too.
void Pop3Engine::ListEveryMessage(int count) {
    for (int k = 1; k <= count; ++k) {
        MessageEntry* entry = state_.MakeEntry(state_.Session.ConnectionAccount, k);
        if (!entry)
            return;
        entry->DeletionMark = 0;
        entry->Symbol = Picture::ListedOnly;
        StoreHeaderValues(*entry, ParsedHeader{});
        StoreEnvelopeValues(*entry, ParsedHeader{});
        entry->HeaderBlock = {};
        entry->NewInCheck = state_.Session.Check.IsNew(k);
        if (state_.ConnectionOnShow())
            MakeGridRow(k, *entry);
    }
}

// Without sizes, the retrieval ends with the scan. Otherwise the size pass begins from the
// dialogue, and its lines come to OnLIS.
void Pop3Engine::EndOfInitialScan() {
    Pop3Session& s = state_.Session;
    if (!RetrieveOn(state_.ConnectionSettings().RetrieveSizes)) {
        hooks_.MailboxRetrievalFinished();
        return;
    }
    Status(" Connected to " + s.ServerName + ".  Retrieving size of each message");
    state_.ConnectionList().SizesRetrieved = true;
    services_.View.ShowProgress(0, state_.ConnectionList().MessageCount);
    Log(1, "Retrieving size of each message");
    dialogue_.StartSizePass();
}

// Each data line sets the size of the entry at ScanIndex and then advances ScanIndex by one. The
// line's position decides the message, not its first field. So ScanIndex must point at the first
// message when the reply begins. For example, the line "3 1520" sets Size to 1520.
void Pop3Engine::OnLIS(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        DataFollows();
        break;
    case ReplyPart::Data: {
        // Lines are taken in the order received; a line past the account's run is dropped.
        MessageEntry* entry = state_.EntryOf(s.ConnectionAccount, s.ScanIndex);
        if (!entry)
            return;
        try {
            // LeadingNumber is expected to throw overflow_error for a number too large. The catch
            // turns that into a protocol error for this session.
            entry->Size = LeadingNumber(SpaceField(line, 2));
        } catch (const std::overflow_error&) {
            ProtocolError(line); // a size no number can hold: the session ends, not the program
            return;
        }
        if (state_.ConnectionOnShow())
            services_.Grid.SetCellText(s.ScanIndex, GridColumn::Size, std::to_string(entry->Size));
        services_.View.ShowProgress(s.ScanIndex, state_.ConnectionList().MessageCount);
        ++s.ScanIndex;
        break;
    }
    case ReplyPart::End:
        hooks_.MailboxRetrievalFinished();
        break;
    }
}

// A later header pass. It rewrites only the header values and block of each entry, and leaves the
// envelope and symbol untouched. It steps one message at a time with no skipping, and it still
// advances when a message has no entry.
void Pop3Engine::OnRescanTOP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.Parsed.Block.Start(TopLinesOf(s.LastCommand));
        DataFollows();
        break;
    case ReplyPart::Data:
        s.Parsed.Block.Add(line);
        ApplyHeaderLine(s.Parsed, line);
        break;
    case ReplyPart::End: {
        if (MessageEntry* entry = state_.EntryOf(s.ConnectionAccount, s.ScanIndex)) {
            const ParsedHeader& p = s.Parsed;
            StoreHeaderValues(*entry, p);
            entry->HeaderBlock = p.Block;
            if (state_.ConnectionOnShow()) {
                // Only an AutoScroll of 1 brings the row into view.
                if (state_.Options.AutoScroll == 1)
                    services_.Grid.ScrollRowIntoView(s.ScanIndex);
                WriteHeaderColumns(s.ScanIndex, *entry);
            }
        }
        services_.View.ShowProgress(s.ScanIndex, state_.ConnectionList().MessageCount);
        ++s.ScanIndex;
        if (s.ScanIndex > state_.ConnectionList().MessageCount) {
            hooks_.MailboxRetrievalFinished();
            return;
        }
        s.AwaitingStatus = true;
        s.Parsed.Clear();
        SendTop(ReplyKind::RescanTop, s.ScanIndex);
        break;
    }
    }
}

// A later envelope pass. It rewrites only the envelope values of each entry and then asks for the
// next message's envelope until MessageCount is passed.
void Pop3Engine::OnRescanENV(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.EnvelopeLine = 1;
        DataFollows();
        break;
    case ReplyPart::Data:
        ApplyEnvelopeLine(s.Parsed, s.EnvelopeLine, line);
        break;
    case ReplyPart::End: {
        if (MessageEntry* entry = state_.EntryOf(s.ConnectionAccount, s.ScanIndex)) {
            StoreEnvelopeValues(*entry, s.Parsed);
            if (state_.ConnectionOnShow()) {
                if (state_.Options.AutoScroll == 1)
                    services_.Grid.ScrollRowIntoView(s.ScanIndex);
                WriteEnvelopeColumns(s.ScanIndex, *entry);
            }
        }
        services_.View.ShowProgress(s.ScanIndex, state_.ConnectionList().MessageCount);
        ++s.ScanIndex;
        if (s.ScanIndex > state_.ConnectionList().MessageCount) {
            hooks_.MailboxRetrievalFinished();
            return;
        }
        s.AwaitingStatus = true;
        // Only the envelope fields are reset between messages. The rest of Parsed is left as it is
        // during this pass.
        s.Parsed.EnvelopeFrom.clear();
        s.Parsed.EnvelopeTo.clear();
        state_.ConnectionList().EnvelopesRetrieved = true;
        SendEnv(ReplyKind::RescanEnvelope, s.ScanIndex);
        break;
    }
    }
}

} // namespace pelnor
