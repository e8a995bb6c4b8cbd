import QtQuick
import QtQuick.Controls.Basic
import app

// The root page stack: lays out the router's pages and replays each of its changes with the
// transition of the page kind that moves. Pages not built yet show the shared placeholder.
StackView {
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

    function itemsOf(pages: var): var {
        let items = []
        for (const page of pages) {
            const built = builtPages[page.page]
            items.push(built ?? placeholderPage)
            items.push(built ? page.inputs : { pageName: page.page, inputs: page.inputs })
        }
        return items
    }

    function useTransitions(kind: int) {
        const chosen = transitions.forKind(kind)
        pushEnter = chosen.pushEnter
        pushExit = chosen.pushExit
        replaceEnter = chosen.pushEnter
        replaceExit = chosen.pushExit
        popEnter = chosen.popEnter
        popExit = chosen.popExit
    }

    function operationFor(kind: int): int {
        return kind === Router.NoTransition ? StackView.Immediate : StackView.Transition
    }

    function follow(kept: int, removed: int, leavingKind: int, added: var) {
        if (added.length === 0) {
            useTransitions(leavingKind)
            pop(get(kept - 1), operationFor(leavingKind))
            return
        }
        const kind = added[added.length - 1].kind
        useTransitions(kind)
        if (removed > 0 && kept === 0) {
            replace(null, itemsOf(added), operationFor(kind))
            return
        }
        if (removed > 0)
            pop(get(kept - 1), StackView.Immediate)
        push(itemsOf(added), operationFor(kind))
    }

    Component.onCompleted: {
        const pages = Router.pages()
        if (pages.length > 0)
            replace(null, itemsOf(pages), StackView.Immediate)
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
