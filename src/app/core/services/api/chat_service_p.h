#pragma once

// Internals the operation files of ChatService share.

#include <QLoggingCategory>
#include <QString>

#include <boost/json/value.hpp>

#include <string>

#include "core/services/api/object_reply.h"

namespace lanmere {

Q_DECLARE_LOGGING_CATEGORY(lcChatService)

namespace chat_service_detail {

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

using lanmere::readObjectReply;

} // namespace chat_service_detail

} // namespace lanmere
