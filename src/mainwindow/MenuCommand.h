#pragma once
// The commands of the main window's menu items and toolbar buttons. Each item
// is built with its command, and MainWindow::RunCommand handles every command
// in one switch, so a command without a handler does not compile.

namespace pelnor {

enum class MenuCommand {
    // File
    Configure,
    MailKill,
    Options,
    Always,
    Exit,
    // Connection
    Connect,
    Disconnect,
    AccountOptions,
    // View
    ViewMessageFile,
    ViewOtherFile,
    ViewLog,
    ViewKillLog,
    ViewIniFile,
    ViewKillFile,
    // Online
    RetrieveEnvelopes,
    RetrieveSizes,
    RetrieveHeaders,
    // Message
    Header,
    Message,
    PartOfMessage,
    SaveAllMessages,
    SaveSelectedMessages,
    ApplyKillRules,
    SelectAllMessages,
    DeleteAllMessages,
    DeleteSelectedMessages,
    UndeleteAllMessages,
    UndeleteSelectedMessages,
    CopyMessageDetails,
    CopyAllDetails,
    CopyTo,
    CopyEnvTo,
    CopyFrom,
    CopyEnvFrom,
    CopySubject,
    CopySize,
    // Help
    Contents,
    Search,
    Manual,
    ManualWord,
    ManualPdf,
    ReleaseNotes,
    About,
};

} // namespace pelnor
