/*
 * Hands out a function-local static, which C++ initialises once even under concurrent first calls.
 */
#include "wallet_bubble_refresh_notifier.h"

namespace lanmere {

WalletBubbleRefreshNotifier &WalletBubbleRefreshNotifier::instance()
{
    static WalletBubbleRefreshNotifier notifier;
    return notifier;
}

} // namespace lanmere
