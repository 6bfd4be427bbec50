// Replies to the display and save commands: headers ("TPH"), part of a message
// ("TPP") and whole messages ("RET"), by way of the temporary message file.

#include "session/AccountStatus.h"
#include "session/Pop3Engine.h"

namespace pelnor {

namespace {

// Headers and message parts are gathered in the session's text buffer and, at the reply's end,
// written whole to the temporary file by ShowDisplayedText; whole messages are instead written to
// that file line by line as RET's reply comes in, then read back for display. TempFileWriteFailed
// is the one failure path: it deletes the file, sets TempFileFailed and clears WholeMessageSlot,
// so a later step shows nothing and no slot is taken as held in the file. EndPendingReply throws
// away a reply cut short. BlankLine is the empty line after the headers, since each line is stored
// with its CR LF.
const std::string BlankLine = "\r\n\r\n";

} // namespace

// The grid picture goes on the grid's current row, and only while the account is on show; the
// stored entry of SelectedMessage is updated whenever it exists.
void Pop3Engine::MarkSelectedMessage(int picture) {
    if (state_.ConnectionOnShow())
        services_.Grid.SetCellPicture(services_.Grid.CurrentRow(), GridColumn::Symbol, picture);
    if (MessageEntry* entry =
            state_.EntryOf(state_.Session.ConnectionAccount, state_.Session.SelectedMessage))
        entry->Symbol = picture;
}

void Pop3Engine::ShowOnDisplay(const std::string& caption, DisplayedText holds) {
    Pop3Session& s = state_.Session;
    // Ties the text now on display to the store slot of TargetMessage.
    s.DisplayedSlot = state_.MessageSlot(s.ConnectionAccount, s.TargetMessage);
    services_.Display.ShowText(caption, s.TextBuffer, holds);
}

void Pop3Engine::TempFileWriteFailed() {
    Pop3Session& s = state_.Session;
    const int number = FileErrorNumber(tempFile_.Error(), true);
    const std::string path = tempFile_.Path();
    tempFile_.Delete();
    s.TempFileOpen = false;
    s.TempFileFailed = true;
    // The file no longer holds a whole message, so no slot may claim it.
    s.WholeMessageSlot = 0;
    const std::string error = "Error " + std::to_string(number) + ": " + ErrorDescriptionOf(number);
    Log(1, "Unable to write the retrieved message to " + path + ": " + error);
    // Last: the box lets events run, and the rest of the reply may come in meanwhile.
    if (!s.AutoMode)
        services_.Boxes.Show("Unable to write the retrieved message to:" + path + "\r\n" + error,
                             BoxIcon::Critical);
}

void Pop3Engine::EndPendingReply() {
    Pop3Session& s = state_.Session;
    // A message cut short is no message: nothing may take it for a whole one.
    if (s.TempFileOpen || tempFile_.IsOpen())
        tempFile_.Delete();
    s.TempFileOpen = false;
    s.TempFileFailed = false;
    s.TextBuffer.clear();
    s.BodyReached = false;
    s.SavingInProgress = false;
    s.ReplyAwaited = false;
}

// The end of a header or part display: the text goes to the temporary file and the window.
void Pop3Engine::ShowDisplayedText(const std::string& caption, int picture, DisplayedText holds) {
    Pop3Session& s = state_.Session;
    // Headers or part text never make a whole message, so no slot is recorded for the file.
    s.WholeMessageSlot = 0;
    s.TempFileFailed = false;
    // On a failed write the text is not shown, but the pointer, Busy and the status line are still
    // restored.
    if (!TempFile().WriteWhole(s.TextBuffer))
        TempFileWriteFailed();
    services_.View.SetMousePointer(Pointer::Default);
    s.Busy = false;
    if (!s.TempFileFailed) {
        MarkSelectedMessage(picture);
        ShowOnDisplay(caption, holds);
    }
    s.AwaitingStatus = true;
    Status(MailboxSummary(state_));
}

void Pop3Engine::OnTPH(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.TextBuffer.clear();
        DataFollows();
        break;
    case ReplyPart::Data:
        s.TextBuffer += line + "\r\n";
        break;
    case ReplyPart::End:
        services_.View.SetPopCommandCaption("");
        TempFile().Delete();
        // Without headers-only TOP the server sent one body line too: drop it.
        if (!state_.ConnectionSettings().SupportsTop0) {
            // "Subject: x\r\n\r\nline\r\n" finds the blank at 10 and erases from 14, keeping
            // "Subject: x\r\n\r\n"; with no blank line the text is kept as it came.
            const auto blank = s.TextBuffer.find(BlankLine);
            if (blank != std::string::npos)
                s.TextBuffer.erase(blank + BlankLine.size());
        }
        ShowDisplayedText("Headers of Selected Message", Picture::HeadersDisplayed, DisplayedText::Headers);
        break;
    }
}

void Pop3Engine::OnTPP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    const GlobalOptions& options = state_.Options;
    switch (part) {
    case ReplyPart::Status:
        s.BodyReached = false;
        s.TextBuffer.clear();
        DataFollows();
        break;
    case ReplyPart::Data:
        // Without headers the empty line itself is not kept: it is tested before BodyReached is
        // set, so only the lines after it are stored.
        if (s.BodyReached || options.PartMessageWithHeaders == 1)
            s.TextBuffer += line + "\r\n";
        if (line.empty())
            s.BodyReached = true;
        break;
    case ReplyPart::End: {
        services_.View.SetPopCommandCaption("");
        TempFile().Delete();
        const std::string lines =
            "First " + std::to_string(options.PartMessageLines) + " lines of Selected Message";
        const bool withHeaders = options.PartMessageWithHeaders == 1;
        ShowDisplayedText(lines + (withHeaders ? " with Headers" : " without Headers"),
                          Picture::PartDisplayed,
                          withHeaders ? DisplayedText::FirstLines : DisplayedText::FirstLinesOfBody);
        break;
    }
    }
}

void Pop3Engine::OnRET(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.TextBuffer.clear();
        s.WholeMessageSlot = 0;
        s.TempFileFailed = false;
        DataFollows();
        // Every reply starts on a new, empty file, also one without data lines.
        s.TempFileOpen = TempFile().Recreate();
        if (!s.TempFileOpen)
            TempFileWriteFailed();
        break;
    case ReplyPart::Data:
        // Once a write has failed TempFileOpen is false, so the failure is reported once.
        if (s.TempFileOpen && !tempFile_.WriteLine(line))
            TempFileWriteFailed();
        break;
    case ReplyPart::End:
        services_.View.SetPopCommandCaption("");
        if (s.TempFileOpen) {
            s.TempFileOpen = false;
            if (!tempFile_.Close())
                TempFileWriteFailed();
        }
        // A slot is recorded only when every write and the close succeeded.
        if (!s.TempFileFailed)
            s.WholeMessageSlot = state_.MessageSlot(s.ConnectionAccount, s.TargetMessage);
        // Saving returns here, so Busy and the pointer are left to ContinueSaving.
        if (s.SavingInProgress) {
            hooks_.ContinueSaving();
            return;
        }
        services_.View.SetMousePointer(Pointer::Default);
        s.Busy = false;
        if (!s.TempFileFailed) {
            s.TextBuffer = tempFile_.ReadLines(DisplayLimit);
            // A buffer longer than DisplayLimit gets DisplayLimitNote appended.
            if (s.TextBuffer.size() > DisplayLimit)
                s.TextBuffer += DisplayLimitNote;
            MarkSelectedMessage(Picture::MessageDisplayed);
            ShowOnDisplay("Selected Message", DisplayedText::Message);
        }
        s.AwaitingStatus = true;
        Status(MailboxSummary(state_));
        break;
    }
}

} // namespace pelnor
