/*
 * Declares the logging category that the store's source files share.
 */
#pragma once

#include <QLoggingCategory>

namespace lanmere {

Q_DECLARE_LOGGING_CATEGORY(lcStore)

} // namespace lanmere
