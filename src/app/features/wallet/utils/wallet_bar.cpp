/*
 * Fills in a floating snack bar with the text and a fixed corner radius, then hands it to the
 * snack bar object read from the container.
 */
#include "features/wallet/utils/wallet_bar.h"

#include "core/state/provider_container.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {
constexpr double kBarRadius = 10;
}

void showWalletBar(ProviderContainer &container, const QString &text)
{
    PlainSnackBar bar;
    bar.text = text;
    bar.form = SnackBarForm::floating;
    bar.radius = kBarRadius;
    container.read(appSnackBarProvider)->showPlain(std::move(bar));
}

} // namespace lanmere
