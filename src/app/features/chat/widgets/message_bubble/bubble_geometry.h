#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// Where a bubble sits and how it is cut: the corners that join it to the bubbles of its run,
// the gaps between runs, the room kept beside its last line for the time, and its widest.
// The bubble's QML asks it as `BubbleGeometry`.
class BubbleGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr qreal kRoundRadius = 18;
    static constexpr qreal kJoinedRadius = 4;
    static constexpr qreal kSidePadding = 8;
    static constexpr qreal kAvatarColumn = 32 + 8; // the avatar and the gap after it

    struct Radii
    {
        qreal topLeft = kRoundRadius;
        qreal topRight = kRoundRadius;
        qreal bottomLeft = kRoundRadius;
        qreal bottomRight = kRoundRadius;

        // "topLeft", "topRight", "bottomLeft", "bottomRight".
        QVariantMap toVariantMap() const;
        friend bool operator==(const Radii &, const Radii &) = default;
    };

    // Round everywhere except on the message's own side, where a neighbour of the same run
    // joins it (own messages right, others left).
    static Radii radii(bool isOutgoing, bool isFirstInGroup, bool isLastInGroup);
    Q_INVOKABLE static QVariantMap cornerRadii(bool isOutgoing, bool isFirstInGroup, bool isLastInGroup)
    {
        return radii(isOutgoing, isFirstInGroup, isLastInGroup).toVariantMap();
    }

    // The space after the text that the time stamp (and for own messages the status) needs.
    Q_INVOKABLE static int timeReserve(bool isOutgoing, bool isEdited);

    // Runs of one sender sit close together; runs are set apart.
    Q_INVOKABLE static int topSpacing(bool isFirstInGroup) { return isFirstInGroup ? 8 : 2; }
    Q_INVOKABLE static int bottomSpacing(bool isLastInGroup) { return isLastInGroup ? 8 : 2; }

    // The widest the bubble column may be: 70 % of the window beside an avatar column, else
    // 75 %, and never wider than the list leaves after the row's padding and that column, so a
    // bubble in a narrow pane is not cut off.
    Q_INVOKABLE static qreal columnMaxWidth(qreal windowWidth, qreal listWidth, bool withAvatarColumn);
};

} // namespace lanmere
