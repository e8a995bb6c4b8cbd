import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The root page stack: lays out the router's pages and replays each of its changes with the
// motion of the page kind that moves. What each page creates (its file and properties, or the
// placeholder) comes with it from the page registry. A see-through page keeps the pages below
// it drawn, under its scrim, which also holds the pointer so the pages below take no input.
//
// Built on Qt Quick alone: Qt Quick Controls' StackView would load the controls' types with
// the root view, before the splash's first frame (measured with bench_startup: +6 ms on that
// frame), where this stack lets them load with the first page that uses them.
FocusScope {
    id: stack

    objectName: "rootStack"

    // Bottom to top, each {file, properties, seeThrough, scrim, tapOutsideCloses, edge, item,
    // scrimItem}. Only the pages in view are made (the top one and those a see-through page
    // shows); a page below is made when it comes back into view. The top page holds the
    // stack's focus.
    property var entries: []
    readonly property int depth: entries.length
    readonly property Item currentItem: entries.length > 0 ? entries[entries.length - 1].item : null

    // The motions under way and what their end leaves behind.
    property var step: null

    function entriesOf(pages: var): var {
        return pages.map(page => ({
            file: page.file,
            properties: page.properties,
            seeThrough: page.scrim !== undefined,
            scrim: page.scrim,
            tapOutsideCloses: page.tapOutsideCloses === true,
            edge: page.edge ?? Qt.BottomEdge,
            item: null,
            scrimItem: null
        }))
    }

    function make(entry: var): Item {
        if (entry.item)
            return entry.item
        const component = Qt.createComponent(entry.file)
        const item = component.status === Component.Ready ? component.createObject(stack, entry.properties) : null
        if (!item) {
            console.warn("RootStackView: cannot show " + entry.file + ": " + component.errorString())
            return null
        }
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        entry.item = item
        if (entry.seeThrough)
            entry.scrimItem = scrimComponent.createObject(stack, { view: stack, page: item, color: entry.scrim, closes: entry.tapOutsideCloses })
        return item
    }

    function reset(item: Item) {
        // Not `!item`: Qt 6.4's QML compiler crashes on that test of a typed parameter.
        if (item === null)
            return
        item.x = 0
        item.y = 0
        item.opacity = 1
    }

    // Out of the scene at once: destroy() only takes it away after the next frame may be drawn.
    function release(entry: var) {
        for (const item of [entry.item, entry.scrimItem]) {
            if (item) {
                item.visible = false
                item.destroy()
            }
        }
        entry.item = null
        entry.scrimItem = null
    }

    // In `list`, the lowest page in view: the top one, and each page under a see-through page above it.
    function lowestInView(list: var): int {
        let lowest = list.length - 1
        while (lowest > 0 && list[lowest].seeThrough)
            --lowest
        return lowest
    }

    // Makes and shows every page of `list` in view, each above the one below it (a page's scrim
    // just under it), then takes `list` as the stack: pages are made first, as currentItem
    // follows `entries` only.
    function showInView(list: var) {
        for (let i = Math.max(lowestInView(list), 0); i < list.length; ++i) {
            const entry = list[i]
            const item = make(entry)
            if (!item)
                continue
            item.z = 2 * i + 1
            item.visible = true
            if (entry.scrimItem) {
                entry.scrimItem.z = 2 * i
                entry.scrimItem.visible = true
            }
        }
        entries = list
        if (currentItem)
            currentItem.focus = true
    }

    // Pages out of view leave the scene, at rest for when they come back.
    function hideOutOfView() {
        const lowest = lowestInView(entries)
        for (let i = 0; i < lowest; ++i) {
            const entry = entries[i]
            for (const item of [entry.item, entry.scrimItem]) {
                if (item && item.visible) {
                    item.visible = false
                    reset(item)
                }
            }
        }
    }

    // Runs the motions of one step, each [item, motions]; `end` runs once they are over (or
    // cut short by the next step, which first brings this one to its end state).
    function run(moves: var, end: var) {
        finishStep()
        const current = { animations: [], end: end }
        for (const [item, motions] of moves) {
            if (!item)
                continue
            for (const motion of motions ?? []) {
                if (motion.duration <= 0) {
                    item[motion.property] = motion.to
                    continue
                }
                item[motion.property] = motion.from
                const animation = animators[motion.property].createObject(stack, {
                    view: stack, target: item, from: motion.from, to: motion.to, duration: motion.duration, curve: motion.curve
                })
                current.animations.push({ animation: animation, item: item, property: motion.property, to: motion.to })
            }
        }
        step = current
        for (const a of current.animations)
            a.animation.start()
        if (current.animations.length === 0)
            finishStep()
    }

    // Declared on each animator rather than connected here: a declared handler does not run
    // once the view is being torn down, as it is when the client quits during a motion.
    function motionFinished() {
        if (step && step.animations.every(a => !a.animation.running))
            finishStep()
    }

    function finishStep() {
        const current = step
        if (!current)
            return
        step = null
        for (const a of current.animations) {
            if (a.animation.running) {
                a.animation.stop()
                a.item[a.property] = a.to
            }
            a.animation.destroy()
        }
        current.end()
    }

    function push(added: var, kind: int) {
        // A step under way ends on the stack it was made for.
        finishStep()
        const covered = currentItem
        showInView(entries.concat(added))
        const top = entries[entries.length - 1]
        reset(top.item)
        const motions = transitions.forKind(kind, top.edge)
        run([[top.item, motions.pushEnter], [top.scrimItem, motions.scrimIn], [covered, motions.pushExit]],
            () => stack.hideOutOfView())
    }

    function popTo(kept: int, kind: int) {
        finishStep()
        const leaving = entries.slice(kept)
        const leavingTop = leaving.length > 0 ? leaving[leaving.length - 1] : null
        for (const entry of leaving) {
            if (entry !== leavingTop)
                release(entry)
        }
        showInView(entries.slice(0, kept))
        reset(currentItem)
        // The leaving page stands above the revealed ones until it has moved out.
        const motions = transitions.forKind(kind, leavingTop ? leavingTop.edge : Qt.BottomEdge)
        run([[currentItem, motions.popEnter], [leavingTop ? leavingTop.item : null, motions.popExit],
             [leavingTop ? leavingTop.scrimItem : null, motions.scrimOut]], () => {
            if (leavingTop)
                stack.release(leavingTop)
            stack.hideOutOfView()
        })
    }

    // The pages above the first `kept` go; the old top leaves as the new one comes in over it.
    function replaceFrom(kept: int, added: var, kind: int) {
        finishStep()
        const old = entries.slice(kept)
        const oldTop = old.length > 0 ? old[old.length - 1] : null
        for (const entry of old) {
            if (entry !== oldTop)
                release(entry)
        }
        showInView(entries.slice(0, kept).concat(added))
        const top = entries[entries.length - 1]
        if (oldTop && oldTop.item && top.item) {
            oldTop.item.z = top.item.z - 1.5
            if (oldTop.scrimItem)
                oldTop.scrimItem.z = top.item.z - 1.75
        }
        reset(top.item)
        const motions = transitions.forKind(kind, top.edge)
        run([[top.item, motions.pushEnter], [top.scrimItem, motions.scrimIn], [oldTop ? oldTop.item : null, motions.pushExit]],
            () => {
            if (oldTop)
                stack.release(oldTop)
            stack.hideOutOfView()
        })
    }

    function follow(kept: int, removed: int, leavingKind: int, added: var) {
        if (added.length === 0)
            popTo(kept, leavingKind)
        else if (removed > 0)
            replaceFrom(kept, entriesOf(added), added[added.length - 1].kind)
        else
            push(entriesOf(added), added[added.length - 1].kind)
    }

    Component.onCompleted: {
        const pages = Router.pages()
        if (pages.length > 0)
            replaceFrom(0, entriesOf(pages), Router.NoTransition)
    }

    // One animator per property a motion moves; they run on the render thread where it has one.
    readonly property var animators: ({ x: xAnimator, y: yAnimator, opacity: opacityAnimator })

    Component {
        id: xAnimator

        XAnimator {
            property int curve
            property var view

            easing.type: curve
            onFinished: view.motionFinished()
        }
    }

    Component {
        id: yAnimator

        YAnimator {
            property int curve
            property var view

            easing.type: curve
            onFinished: view.motionFinished()
        }
    }

    Component {
        id: opacityAnimator

        OpacityAnimator {
            property int curve
            property var view

            easing.type: curve
            onFinished: view.motionFinished()
        }
    }

    // Between a see-through page and the pages below: dims them and holds the pointer; a tap
    // pops the page when its route says so.
    Component {
        id: scrimComponent

        Item {
            id: scrim

            property var view
            // An Item; untyped, as pages are of every type.
            property var page
            property bool closes
            property color color

            objectName: "pageScrim"
            width: view.width
            height: view.height

            // Its own item, as the scrim's opacity is the transitions': a page may thin it
            // (`scrimFade`, 0 … 1), as a panel dragged away does.
            Rectangle {
                anchors.fill: parent
                color: scrim.color
                opacity: scrim.page && scrim.page.scrimFade !== undefined ? scrim.page.scrimFade : 1
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onClicked: {
                    if (scrim.closes && scrim.view.currentItem === scrim.page)
                        Router.pop()
                }
                onWheel: wheel => wheel.accepted = true
            }
        }
    }

    PageTransitions {
        id: transitions

        view: stack
    }

    Connections {
        function onStackChanged(kept: int, removed: int, leavingKind: int, added: var) {
            stack.follow(kept, removed, leavingKind, added)
        }

        target: Router
    }
}
