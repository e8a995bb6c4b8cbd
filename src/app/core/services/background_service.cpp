/*
 * Provides the one process-wide instance, built on the first call.
 */
#include "background_service.h"

namespace lanmere {

BackgroundService &BackgroundService::instance()
{
    static BackgroundService instance;
    return instance;
}

} // namespace lanmere
