#include "agreement_type.h"

#include <QVariantMap>

#include "core/router/app_router.h"

namespace lanmere {

void openAgreementPage(AppRouter &router, AgreementType type)
{
    // Nobody waits for the result: the page only closes.
    QCoro::Task<QVariant> shown
        = router.pushPage(QStringLiteral("AgreementPage"), {{QStringLiteral("type"), int(type)}});
}

} // namespace lanmere
