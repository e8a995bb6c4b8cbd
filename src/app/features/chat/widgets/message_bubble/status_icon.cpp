/*
 * Maps a message status to the glyph, colour and spinner flag its bubble draws, in one switch
 * without state.
 */
#include "status_icon.h"

namespace lanmere {

StatusIcon StatusIcon::of(MessageStatus status, const QColor &metaColor)
{
    switch (status) {
    case MessageStatus::Sending:
        return {true, QString(), metaColor};
    case MessageStatus::Sent:
        return {false, QStringLiteral("check"), metaColor};
    case MessageStatus::Delivered:
        return {false, QStringLiteral("done_all"), metaColor};
    case MessageStatus::Read:
        return {false, QStringLiteral("done_all"), QColor(0xFF4FAE4Eu)};
    case MessageStatus::Failed:
        break;
    }
    // Reached by Failed, and by a value that matches no case.
    return {false, QStringLiteral("error_outline"), QColor(0xFFE53935u)};
}

} // namespace lanmere
