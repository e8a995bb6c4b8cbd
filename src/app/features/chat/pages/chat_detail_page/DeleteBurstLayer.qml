pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The bursts of local deletes, each in the middle of the layer, playing 600 ms once; several
// play at once, each in its own entry. The page object owns the entries: the page going
// ends them all.
Item {
    id: layer

    required property ChatMessageActions actions

    ListModel {
        id: entries
    }

    Connections {
        target: layer.actions

        function onBurstStarted(id: int) {
            entries.append({ burstId: id })
        }

        function onBurstEnded(id: int) {
            for (let i = 0; i < entries.count; ++i) {
                if (entries.get(i).burstId === id) {
                    entries.remove(i)
                    return
                }
            }
        }
    }

    Repeater {
        model: entries

        MessageDeleteBurst {
            id: burst

            required property int burstId

            objectName: "deleteBurst"
            anchors.fill: parent
            center: Qt.point(layer.width / 2, layer.height / 2)

            NumberAnimation on progress {
                from: 0
                to: 1
                duration: Motion.duration(layer.actions.burstDuration)
                onFinished: layer.actions.burstFinished(burst.burstId)
            }
        }
    }
}
