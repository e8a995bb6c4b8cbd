/*
 * Defines the logging category by which the store's messages are filtered.
 */
#include "core/services/storage/store_log.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcStore, "lanmere.store")

} // namespace lanmere
