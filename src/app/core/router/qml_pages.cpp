/*
 * Offers the page registry to QML by repacking each build result as a plain map of file and
 * properties.
 */
#include "core/router/qml_pages.h"

#include "core/router/page_registry.h"

namespace lanmere {

QVariant QmlPages::build(const QString &page, const QVariantMap &inputs) const
{
    const PageBuild built = page_registry::build(page, inputs);
    return QVariantMap{{QStringLiteral("file"), built.file}, {QStringLiteral("properties"), built.properties}};
}

} // namespace lanmere
