/*
 * Hands core code the feature functions it is to call: two classes register with the session hooks
 * read from the given container, and the link opener, browser presenter and desktop launcher are
 * set through static functions.
 */
#include "feature_hooks.h"

#include "core/services/api/session_hooks.h"
#include "core/state/provider_container.h"
#include "core/platform/platform.h"
#include "core/utils/link_utils.h"
#include "features/moments/providers/moment_notifier.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/utils/desktop_url_launcher.h"
#include "shared/widgets/in_app_browser/in_app_browser.h"
#include "shared/widgets/in_app_browser/in_app_browser_sheet.h"

namespace lanmere {

void installFeatureHooks(ProviderContainer &container)
{
    SessionHooks &hooks = *container.read(sessionHooksProvider);
    MomentNotifier::hookIntoSession(hooks);
    AvatarCacheManager::hookIntoSession(hooks);
    // These setters take no container; another call passes the same functions again.
    LinkUtils::setOpener(&InAppBrowser::open);
    InAppBrowser::setPresenter(&InAppBrowserSheet::present);
    Platform::setDesktopUrlLauncher(&DesktopUrlLauncher::instance);
}

} // namespace lanmere
