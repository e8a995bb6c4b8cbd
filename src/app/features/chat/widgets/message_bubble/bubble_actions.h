#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// What a tap in a bubble starts, for the bubble's QML (`BubbleActions`): a link opens only
// through LinkUtils::openLink, and a sender's profile is a route with every outside value
// encoded.
class BubbleActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Opens the link over the context's window while the context lives.
    Q_INVOKABLE static void openLink(QObject *context, const QString &link);

    // Medium haptic feedback, as the in-app vibration setting of the context's engine allows.
    Q_INVOKABLE static void mediumHaptic(QObject *context);

    // "/user/<id>?name=…&avatar=…": the id one path segment, name and avatar query values,
    // each left out when empty.
    Q_INVOKABLE static QString senderProfileLocation(const QString &senderId, const QString &senderName,
                                                     const QString &senderAvatar);
};

} // namespace lanmere
