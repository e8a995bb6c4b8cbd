#pragma once

#include <QString>

namespace lanmere {

class ProviderContainer;

// The wallet pages' message: a floating bar with corners of 10 in the theme's colours, queued
// behind a bar already showing.
void showWalletBar(ProviderContainer &container, const QString &text);

} // namespace lanmere
