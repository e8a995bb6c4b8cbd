pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lanmere.Chat

// One row of the conversation, by its kind: each kind has its own delegate (the dividers too),
// and every kind without one yet shows the one-line stand-in. Every delegate takes the row as
// one typed value.
DelegateChooser {
    id: chooser

    // Where the rows' gestures go, and how wide a row is.
    property TimelineRowActions actions
    property real rowWidth

    role: "kind"

    DelegateChoice {
        roleValue: TimelineKind.Text

        TimelineTextRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Emoji

        TimelineEmojiRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.SystemLine

        TimelineSystemRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Recalled

        TimelineRecalledRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.DayDivider

        TimelineDayDivider {
            width: chooser.rowWidth
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.UnreadDivider

        TimelineUnreadDivider {
            width: chooser.rowWidth
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Call

        TimelineCallRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.ContactCard

        TimelineContactCardRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Location

        TimelineLocationRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Sticker

        TimelineStickerRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Image

        TimelineImageRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.WalletCard

        TimelineWalletRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.File

        TimelineFileRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Voice

        TimelineVoiceRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    DelegateChoice {
        roleValue: TimelineKind.Video

        TimelineVideoRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }

    // No value: every other kind.
    DelegateChoice {
        TimelineStandInRow {
            width: chooser.rowWidth
            actions: chooser.actions
        }
    }
}
