#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The page registry for QML panes that build pages by name (`Pages.build("ChatPage", inputs)`).
class QmlPages : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Pages)
    QML_SINGLETON
public:
    using QObject::QObject;

    // {file, properties}: what to create for `page` with `inputs` (see page_registry::build);
    // a plain value, so QML reads its fields without a type to check them against.
    Q_INVOKABLE QVariant build(const QString &page, const QVariantMap &inputs) const;
};

} // namespace lanmere
