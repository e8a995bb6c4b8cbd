#pragma once

#include <QString>

namespace lanmere {

// A count on the card's action row: "999", "1.5k" from a thousand, "12.3万" from ten
// thousand, one rounded decimal each; empty below 1, where the button shows its icon alone.
QString formatMomentCount(int count);

} // namespace lanmere
