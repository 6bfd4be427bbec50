/*
 * Maps each ReplyKind to the short tag that logs, diagnostics and reports show for it.
 */
#include "session/ReplyKind.h"

namespace pelnor {

std::string_view ReplyKindTag(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::None:
        return "";
    case ReplyKind::Greeting:
        return "CON";
    case ReplyKind::Stls:
        return "STL";
    case ReplyKind::User:
        return "USE";
    case ReplyKind::Pass:
        return "PAS";
    case ReplyKind::SaslCapa:
        return "SCA";
    case ReplyKind::Auth:
        return "AUT";
    case ReplyKind::AuthAbandon:
        return "AUA";
    case ReplyKind::Capa:
        return "CAP";
    case ReplyKind::Stat:
        return "STA";
    case ReplyKind::Uidl:
        return "UID";
    case ReplyKind::ScanTop:
        return "TOP";
    // The later header and envelope passes carry a leading '!' and the pre-deletion check a
    // leading '?', so their tags have four characters where the other tags have three.
    case ReplyKind::RescanTop:
        return "!TOP";
    case ReplyKind::ScanEnvelope:
        return "*EN";
    case ReplyKind::RescanEnvelope:
        return "!ENV";
    case ReplyKind::List:
        return "LIS";
    case ReplyKind::CheckTop:
        return "?TOP";
    case ReplyKind::HeadersDisplay:
        return "TPH";
    case ReplyKind::PartDisplay:
        return "TPP";
    case ReplyKind::Retrieve:
        return "RET";
    case ReplyKind::Dele:
        return "DEL";
    case ReplyKind::Rset:
        return "RSE";
    case ReplyKind::Quit:
        return "QUI";
    }
    // Reached only for a value outside the named enumerators, such as one cast from an integer;
    // every named kind returns inside the switch.
    return "?";
}

} // namespace pelnor
