#pragma once
// Which reply the dialogue awaits: set with every command sent, it picks the
// handler for each line of the reply. An enum, so a misspelt kind does not compile.

#include <string_view>

namespace pelnor {

enum class ReplyKind {
    None,           // no reply is expected
    Greeting,       // the server's first line after connecting
    Stls,           // STLS
    User,           // USER
    Pass,           // PASS
    SaslCapa,       // CAPA before an OAuth2 log-in, for its SASL line
    Auth,           // AUTH, or the response after the server's empty challenge
    AuthAbandon,    // the answer to the server's error challenge: the final -ERR follows
    Capa,           // CAPA
    Stat,           // STAT
    Uidl,           // UIDL, the unique ids of a background check
    ScanTop,        // TOP of the initial scan
    RescanTop,      // TOP of the later header pass
    ScanEnvelope,   // *ENV of the initial scan
    RescanEnvelope, // *ENV of the later envelope pass
    List,           // LIST
    CheckTop,       // TOP fetching again a header block before a deletion
    HeadersDisplay, // TOP for the display of a message's headers
    PartDisplay,    // TOP for the display of part of a message
    Retrieve,       // RETR, for the display or saving of a whole message
    Dele,           // DELE
    Rset,           // RSET
    Quit,           // QUIT
};

// The short tag a kind has in logs, diagnostics and reports ("" for None).
std::string_view ReplyKindTag(ReplyKind kind);

} // namespace pelnor
