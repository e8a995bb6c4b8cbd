#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The moment publish page and its media picker: the review notice, the media preview's marks,
// the picker's grid and selection marks, in both themes (`Theme.momentPublish.markSize`).
struct MomentPublishRoles
{
    Q_GADGET
    QML_VALUE_TYPE(momentPublishRoles)
    Q_PROPERTY(QColor reviewNotice MEMBER reviewNotice)
    Q_PROPERTY(QColor directNotice MEMBER directNotice)
    Q_PROPERTY(QColor mediaControlFill MEMBER mediaControlFill)
    Q_PROPERTY(QColor onMedia MEMBER onMedia)
    Q_PROPERTY(QColor videoCardFill MEMBER videoCardFill)
    Q_PROPERTY(QColor publishIdle MEMBER publishIdle)
    Q_PROPERTY(QColor markIdleFill MEMBER markIdleFill)
    Q_PROPERTY(QColor selectedVeil MEMBER selectedVeil)
    Q_PROPERTY(QColor gridFill MEMBER gridFill)
    Q_PROPERTY(QColor tileFill MEMBER tileFill)
    Q_PROPERTY(lanmere::TextStyle notice MEMBER notice)
    Q_PROPERTY(lanmere::TextStyle status MEMBER status)
    Q_PROPERTY(lanmere::TextStyle counter MEMBER counter)
    Q_PROPERTY(lanmere::TextStyle mark MEMBER mark)
    Q_PROPERTY(lanmere::TextStyle badge MEMBER badge)
    Q_PROPERTY(lanmere::TextStyle albumName MEMBER albumName)
    Q_PROPERTY(double headerAvatar MEMBER headerAvatar)
    Q_PROPERTY(double publishHeight MEMBER publishHeight)
    Q_PROPERTY(double publishRadius MEMBER publishRadius)
    Q_PROPERTY(double mediaGap MEMBER mediaGap)
    Q_PROPERTY(double removeButton MEMBER removeButton)
    Q_PROPERTY(double videoCardHeight MEMBER videoCardHeight)
    Q_PROPERTY(double playMark MEMBER playMark)
    Q_PROPERTY(double gridGap MEMBER gridGap)
    Q_PROPERTY(double gridCache MEMBER gridCache)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(double cover MEMBER cover)
    Q_PROPERTY(double topicSheetFraction MEMBER topicSheetFraction)
    Q_PROPERTY(double albumSheetFraction MEMBER albumSheetFraction)

public:
    QColor reviewNotice;     // "当前发布后需要审核"
    QColor directNotice;     // "当前发布后将直接显示"
    QColor mediaControlFill; // the remove buttons and position badges over a picture
    QColor onMedia;
    QColor videoCardFill;
    QColor publishIdle;      // "发布" while there is nothing to publish
    QColor markIdleFill;     // an unselected tile's mark
    QColor selectedVeil;
    QColor gridFill;         // between the picker's tiles
    QColor tileFill;         // a tile waiting for its thumbnail
    TextStyle notice;
    TextStyle status;
    TextStyle counter;
    TextStyle mark;
    TextStyle badge;
    TextStyle albumName;
    double headerAvatar = 46;
    double publishHeight = 32;
    double publishRadius = 16;
    double mediaGap = 4;
    double removeButton = 22;
    double videoCardHeight = 200;
    double playMark = 52;
    double gridGap = 1;
    double gridCache = 500;
    double markSize = 24;
    double cover = 56;
    double topicSheetFraction = 0.6;
    double albumSheetFraction = 0.7;

    static MomentPublishRoles light();
    static MomentPublishRoles dark();

    friend bool operator==(const MomentPublishRoles &, const MomentPublishRoles &) = default;
};

} // namespace lanmere
