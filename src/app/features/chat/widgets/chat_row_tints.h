#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/theme/color_roles.h"

namespace lanmere {

// The chat row's colours that say something about the chat: which kind its tag names, whether
// its unread count asks for attention (a muted chat's counts quietly), whether somebody is
// typing. Taken from the current theme's roles, so a row binds one call per colour and the
// choice stays here.
class ChatRowTints : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The kind tag ("群组" or "频道") and its text.
    Q_INVOKABLE static QColor kindTag(const lanmere::ColorRoles &colors, bool isGroup);
    Q_INVOKABLE static QColor kindTagText(const lanmere::ColorRoles &colors, bool isGroup);
    Q_INVOKABLE static QColor unreadBadge(const lanmere::ColorRoles &colors, bool isMuted);
    // The line under the name: the typing notice, else the last message (and its type icon),
    // in one grey for both themes.
    Q_INVOKABLE static QColor previewLine(const lanmere::ColorRoles &colors, bool typing);
    // The muted chat's volume-off mark: the text colour, faded.
    Q_INVOKABLE static QColor mutedMark(const lanmere::ColorRoles &colors);
};

} // namespace lanmere
