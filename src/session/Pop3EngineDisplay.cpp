// Replies to the display and save commands: headers ("TPH"), part of a message
// ("TPP") and whole messages ("RET"), by way of the temporary message file.

#include "session/AccountStatus.h"
#include "session/Pop3Engine.h"

namespace pelnor {

namespace {

const std::string BlankLine = "\r\n\r\n";

} // namespace

void Pop3Engine::MarkSelectedMessage(int picture) {
    if (state_.ConnectionOnShow())
        services_.Grid.SetCellPicture(services_.Grid.CurrentRow(), GridColumn::Symbol, picture);
    if (MessageEntry* entry =
            state_.EntryOf(state_.Session.ConnectionAccount, state_.Session.SelectedMessage))
        entry->Symbol = picture;
}

// The end of a header or part display: the text goes to the temporary file and the window.
void Pop3Engine::ShowDisplayedText(const std::string& caption, int picture) {
    Pop3Session& s = state_.Session;
    TempFile().WriteWhole(s.TextBuffer);
    services_.View.SetMousePointer(Pointer::Default);
    s.Busy = false;
    MarkSelectedMessage(picture);
    services_.Display.ShowText(caption, s.TextBuffer);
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
            const auto blank = s.TextBuffer.find(BlankLine);
            if (blank != std::string::npos)
                s.TextBuffer.erase(blank + BlankLine.size());
        }
        ShowDisplayedText("Headers of Selected Message", Picture::HeadersDisplayed);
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
        ShowDisplayedText(lines +
                              (options.PartMessageWithHeaders == 1 ? " with Headers" : " without Headers"),
                          Picture::PartDisplayed);
        break;
    }
    }
}

void Pop3Engine::OnRET(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.TextBuffer.clear();
        DataFollows();
        break;
    case ReplyPart::Data:
        if (!s.TempFileOpen) {
            TempFile().Recreate();
            s.TempFileOpen = true;
        }
        tempFile_.WriteLine(line);
        break;
    case ReplyPart::End:
        services_.View.SetPopCommandCaption("");
        // A reply without data lines still leaves its own (empty) text in the
        // file, never the previous message's.
        if (!s.TempFileOpen)
            TempFile().Recreate();
        tempFile_.Close();
        s.TempFileOpen = false;
        if (s.SavingInProgress) {
            hooks_.ContinueSaving();
            return;
        }
        services_.View.SetMousePointer(Pointer::Default);
        s.Busy = false;
        s.TextBuffer = tempFile_.ReadLines(DisplayLimit);
        if (s.TextBuffer.size() > DisplayLimit)
            s.TextBuffer += "\r\n..........\r\n\r\n[Display limited to the first 50K of the message]\r\n";
        MarkSelectedMessage(Picture::MessageDisplayed);
        services_.Display.ShowText("Selected Message", s.TextBuffer);
        s.AwaitingStatus = true;
        Status(MailboxSummary(state_));
        break;
    }
}

} // namespace pelnor
