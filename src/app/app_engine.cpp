#include "app_engine.h"

#include <QQmlEngine>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "shared/utils/app_network_access_factory.h"
#include "shared/widgets/avatar_image_provider.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

void prepareAppEngine(QQmlEngine &engine, ProviderContainer &container)
{
    attachContainer(engine, container);
    // Shared by every engine and kept to the end of the process: engines do not own their
    // factory, and it holds no state of its own.
    static AppNetworkAccessFactory networkAccess;
    engine.setNetworkAccessManagerFactory(&networkAccess);
    engine.addImageProvider(QStringLiteral("avatar"), new AvatarImageProvider);
    engine.addImageProvider(QLatin1String(MediaImageProvider::kId), new MediaImageProvider);
    // Reading the language installs its texts before the first view loads.
    container.read(languageProvider)->attachEngine(engine);
}

} // namespace lanmere
