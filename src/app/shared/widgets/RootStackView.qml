import QtQuick
import app

// The root page stack: lays out the router's pages and replays each of its changes with the
// motion of the page kind that moves. Pages not built yet show the shared placeholder. Built
// on Qt Quick alone, so Qt Quick Controls load with the first page that uses them instead of
// holding up the splash's first frame.
FocusScope {
    id: stack

    objectName: "rootStack"

    // The pages built so far, by the QML type the route table names. An issue that builds a
    // page adds it here; every other page is the placeholder. Pages are named by their file,
    // so a page's types load when it is first shown, not with the root view's first frame.
    readonly property var builtPages: ({
        "SplashPage": "qrc:/app/features/splash/pages/SplashPage.qml",
        "ErrorPage": "qrc:/app/shared/widgets/ErrorPage.qml",
        "AgreementPage": "qrc:/app/features/auth/pages/AgreementPage.qml",
        "LoginPage": "qrc:/app/features/auth/pages/LoginPage.qml",
        "ForgotPasswordPage": "qrc:/app/features/auth/pages/ForgotPasswordPage.qml",
        "RegisterPage": "qrc:/app/features/auth/pages/RegisterPage.qml",
        "HomePage": "qrc:/app/features/home/pages/HomePage.qml",
        "ChatDetailPage": "qrc:/app/features/chat/pages/chat_detail_page/ChatDetailPage.qml",
        "SearchPage": "qrc:/app/features/chat/pages/search_page/SearchPage.qml"
    })
    readonly property string placeholderPage: "qrc:/app/shared/widgets/PlaceholderPage.qml"

    // Bottom to top, each {url, properties, item}. Only the top page is made at once; one
    // below is made when a pop brings it back. The top page holds the stack's focus.
    property var entries: []
    readonly property int depth: entries.length
    readonly property Item currentItem: entries.length > 0 ? entries[entries.length - 1].item : null

    // The motions under way and what their end leaves behind.
    property var step: null

    function entriesOf(pages: var): var {
        return pages.map(page => {
            const built = builtPages[page.page]
            return {
                url: built ?? placeholderPage,
                properties: built ? page.inputs : { pageName: page.page, inputs: page.inputs },
                item: null
            }
        })
    }

    function make(entry: var): Item {
        if (entry.item)
            return entry.item
        const component = Qt.createComponent(entry.url)
        const item = component.status === Component.Ready ? component.createObject(stack, entry.properties) : null
        if (!item) {
            console.warn("RootStackView: cannot show " + entry.url + ": " + component.errorString())
            return null
        }
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        entry.item = item
        return item
    }

    function reset(item: Item) {
        item.x = 0
        item.y = 0
        item.opacity = 1
    }

    // Out of the scene at once: destroy() only takes it away after the next frame may be drawn.
    function release(entry: var) {
        if (entry.item) {
            entry.item.visible = false
            entry.item.destroy()
        }
        entry.item = null
    }

    // Runs the motions of one step, each [item, motions]; `end` runs once they are over (or
    // cut short by the next step, which first brings this one to its end state).
    function run(moves: var, end: var) {
        finishStep()
        const current = { animations: [], end: end }
        for (const [item, motions] of moves) {
            if (!item)
                continue
            for (const motion of motions) {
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
        const motions = transitions.forKind(kind)
        const covered = currentItem
        const top = make(added[added.length - 1])
        entries = entries.concat(added)
        if (covered)
            covered.z = 0
        if (top) {
            reset(top)
            top.z = 1
            top.visible = true
            top.focus = true
        }
        run([[top, motions.pushEnter], [covered, motions.pushExit]], () => {
            if (covered && covered !== currentItem) {
                covered.visible = false
                reset(covered)
            }
        })
    }

    function popTo(kept: int, kind: int) {
        const motions = transitions.forKind(kind)
        const leaving = entries.slice(kept)
        const leavingTop = leaving.length > 0 ? leaving[leaving.length - 1] : null
        for (const entry of leaving) {
            if (entry !== leavingTop)
                release(entry)
        }
        const remaining = entries.slice(0, kept)
        const revealed = remaining.length > 0 ? make(remaining[remaining.length - 1]) : null
        entries = remaining
        if (leavingTop && leavingTop.item)
            leavingTop.item.z = 1
        if (revealed) {
            reset(revealed)
            revealed.z = 0
            revealed.visible = true
            revealed.focus = true
        }
        run([[revealed, motions.popEnter], [leavingTop ? leavingTop.item : null, motions.popExit]], () => {
            if (leavingTop)
                release(leavingTop)
        })
    }

    // Everything goes; the old top leaves as the new one comes in.
    function replaceAll(added: var, kind: int) {
        const motions = transitions.forKind(kind)
        const old = entries
        const oldTop = old.length > 0 ? old[old.length - 1] : null
        for (const entry of old) {
            if (entry !== oldTop)
                release(entry)
        }
        const top = make(added[added.length - 1])
        entries = added
        if (oldTop && oldTop.item)
            oldTop.item.z = 0
        if (top) {
            reset(top)
            top.z = 1
            top.focus = true
        }
        run([[top, motions.pushEnter], [oldTop ? oldTop.item : null, motions.pushExit]], () => {
            if (oldTop)
                release(oldTop)
        })
    }

    function follow(kept: int, removed: int, leavingKind: int, added: var) {
        if (added.length === 0) {
            popTo(kept, leavingKind)
            return
        }
        const kind = added[added.length - 1].kind
        const entriesAdded = entriesOf(added)
        if (removed > 0 && kept === 0) {
            replaceAll(entriesAdded, kind)
            return
        }
        if (removed > 0)
            popTo(kept, Router.NoTransition)
        push(entriesAdded, kind)
    }

    Component.onCompleted: {
        const pages = Router.pages()
        if (pages.length > 0)
            replaceAll(entriesOf(pages), Router.NoTransition)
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
