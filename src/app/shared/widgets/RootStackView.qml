import QtQuick
import QtQuick.Controls.Basic
import app

// The root page stack: lays out the router's pages and replays each of its changes with the
// transition of the page kind that moves. Pages not built yet show the shared placeholder.
StackView {
    id: stack

    objectName: "rootStack"

    // The pages built so far, by the QML type the route table names. An issue that builds a
    // page adds it here; every other page is the placeholder.
    readonly property var builtPages: ({
        "SplashPage": splashPage,
        "ErrorPage": errorPage,
        "AgreementPage": agreementPage,
        "LoginPage": loginPage,
        "ForgotPasswordPage": forgotPasswordPage,
        "RegisterPage": registerPage,
        "HomePage": homePage,
        "ChatDetailPage": chatDetailPage
    })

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

    Component {
        id: splashPage

        SplashPage {}
    }

    Component {
        id: errorPage

        ErrorPage {}
    }

    Component {
        id: agreementPage

        AgreementPage {}
    }

    Component {
        id: loginPage

        LoginPage {}
    }

    Component {
        id: forgotPasswordPage

        ForgotPasswordPage {}
    }

    Component {
        id: registerPage

        RegisterPage {}
    }

    Component {
        id: homePage

        HomePage {}
    }

    Component {
        id: chatDetailPage

        ChatDetailPage {}
    }

    Component {
        id: placeholderPage

        PlaceholderPage {}
    }
}
