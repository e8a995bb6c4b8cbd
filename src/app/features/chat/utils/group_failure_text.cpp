#include "features/chat/utils/group_failure_text.h"

#include "core/services/api/api_error_mapping.h"

namespace lanmere {

bool isUnreadableReply(qint64 code, const QString &message)
{
    // The client's two texts for a reply it could not read: no JSON object, or a record of
    // the wrong shape.
    static const QString unreadable = api_mapping::parseResponse(QByteArray()).message();
    return code == -1 && (message == unreadable || message == api_detail::unexpectedFailureMessage());
}

QString groupFailureText(qint64 code, const QString &message, const QString &prefix)
{
    return isUnreadableReply(code, message) ? prefix + message : message;
}

} // namespace lanmere
