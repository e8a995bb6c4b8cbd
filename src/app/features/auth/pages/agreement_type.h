#pragma once

#include <QString>

namespace lanmere {

class AppRouter;

// The two legal texts the server publishes.
enum class AgreementType { userAgreement, privacyPolicy };

// Pushes the agreement page of `type` above the shown page (an ordinary page without a result).
void openAgreementPage(AppRouter &router, AgreementType type);

} // namespace lanmere
