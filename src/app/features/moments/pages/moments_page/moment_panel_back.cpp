/*
 * Leaves a page by setting the shared desktop panel state to none or by closing the page itself,
 * and does neither for a page that has no container yet.
 */
#include "features/moments/pages/moments_page/moment_panel_back.h"

#include "core/state/provider_container.h"
#include "core/ui/view_model.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"

namespace lanmere {

void momentPanelBack(ViewModel &page, bool isDesktop)
{
    ProviderContainer *container = page.container();
    if (!container)
        return;
    if (isDesktop) {
        container->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::none));
        return;
    }
    page.close();
}

} // namespace lanmere
