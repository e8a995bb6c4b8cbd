#pragma once

#include "features/wallet/services/wallet_service.h"
#include "support/rest_fixture.h"

namespace lanmere::testing {

using WalletFixture = RestFixture;

} // namespace lanmere::testing
