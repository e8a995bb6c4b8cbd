#pragma once

namespace lanmere {

class ViewModel;

// The back arrow of a moments page that the desktop shell may hold in its right-hand panel:
// there it empties the panel, otherwise it pops the page.
void momentPanelBack(ViewModel &page, bool isDesktop);

} // namespace lanmere
