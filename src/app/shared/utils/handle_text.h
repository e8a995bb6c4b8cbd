#pragma once

#include <QString>

namespace lanmere {

// A public handle (a user name, a group's link name) as a field keeps it: only A–Z, a–z, 0–9
// and "_", at most `maxLength` of them; anything else typed or pasted is dropped.
QString keepHandleCharacters(const QString &typed, int maxLength);

} // namespace lanmere
