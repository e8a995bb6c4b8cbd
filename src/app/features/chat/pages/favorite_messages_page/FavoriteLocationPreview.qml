import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The map of a collected location, cropped to fill its box with rounded corners and labelled
// "位置收藏": a box with a spinner while the picture loads, and the coordinates in its place
// when it cannot be had.
Item {
    id: preview

    // The static map; empty when there is none to ask for.
    required property string source
    // "latitude, longitude", shown when the map cannot be.
    required property string coordinates
    // What the preview sits on: its corners are rounded by a ring of this colour.
    property color surround: Theme.favorites.cardFill
    // "loading", "failed" or "ready".
    readonly property string shown: {
        if (preview.source.length === 0 || map.status === Image.Error)
            return "failed";
        return map.status === Image.Ready ? "ready" : "loading";
    }

    implicitHeight: Math.round(width / Theme.favorites.mapAspect)

    Rectangle {
        objectName: "favoriteMapBox"
        anchors.fill: parent
        radius: Theme.favorites.mapRadius
        color: Theme.favorites.previewBoxFill
        visible: preview.shown !== "ready"

        AppSpinner {
            objectName: "favoriteMapLoading"
            anchors.centerIn: parent
            lineWidth: Theme.favorites.mapSpinnerStroke
            visible: preview.shown === "loading"
        }
        Column {
            objectName: "favoriteMapFailed"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.favorites.mapFailurePadding
            visible: preview.shown === "failed"

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.favorites.mapIconSize
                height: width
                glyph: "map"
                color: Theme.favorites.kindIcon
            }
            AppText {
                objectName: "favoriteMapCoordinates"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: preview.coordinates
                font: Theme.favorites.coordinates.font
                color: Theme.favorites.coordinates.color
            }
        }
    }
    Image {
        id: map

        objectName: "favoriteMapImage"
        anchors.fill: parent
        visible: preview.shown === "ready"
        source: preview.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
    }
    // A ring just outside the picture in the colour under it (a clip is only ever rectangular):
    // half the radius covers the corners.
    Rectangle {
        readonly property real ring: Math.ceil(Theme.favorites.mapRadius / 2)

        visible: preview.shown === "ready"
        x: -ring
        y: -ring
        width: preview.width + 2 * ring
        height: preview.height + 2 * ring
        radius: Theme.favorites.mapRadius + ring
        color: "transparent"
        border.width: ring
        border.color: preview.surround
    }
    Rectangle {
        objectName: "favoriteMapPill"
        x: Theme.favorites.pillInset
        y: Theme.favorites.pillInset
        width: pill.implicitWidth + 2 * Theme.spacing.sm
        height: pill.implicitHeight + Theme.spacing.xs
        radius: height / 2
        color: Theme.favorites.previewPill

        Row {
            id: pill

            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.favorites.pillText.size + Theme.spacing.xxs
                height: width
                glyph: "location_on"
                color: Theme.favorites.onPreviewPill
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "位置收藏"
                font: Theme.favorites.pillText.font
                color: Theme.favorites.onPreviewPill
            }
        }
    }
}
