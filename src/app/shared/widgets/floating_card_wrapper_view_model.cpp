/*
 * Stores whether the card is shown and signals real changes, skipping repeated values.
 */
#include "shared/widgets/floating_card_wrapper_view_model.h"

namespace lanmere {

void FloatingCardWrapperViewModel::setCardShown(bool shown)
{
    if (shown == m_cardShown)
        return;
    m_cardShown = shown;
    Q_EMIT cardShownChanged();
}

} // namespace lanmere
