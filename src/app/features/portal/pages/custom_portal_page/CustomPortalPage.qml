import QtQuick
import Lanmere.Kit
import Lanmere.Portal

// The portal tab: the website the server's settings name under their title, a spinner while
// the settings first load, or the notice when there is no portal to show.
AppPage {
    id: root

    required property bool isDesktop

    objectName: "customPortalPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasBack: false

    CustomPortalViewModel {
        id: pageModel

        objectName: "customPortalViewModel"
        isDesktop: root.isDesktop
        embedded: root.embedded
    }

    AppSpinner {
        objectName: "portalSpinner"
        anchors.centerIn: parent
        visible: pageModel.body === CustomPortalViewModel.Loading
    }

    PortalUnavailable {
        anchors.fill: parent
        visible: pageModel.body === CustomPortalViewModel.Unavailable
        title: pageModel.unavailableTitle
        message: pageModel.unavailableMessage
    }

    CustomPortalContent {
        anchors.fill: parent
        visible: pageModel.body === CustomPortalViewModel.Content
        // Its web view is set up once there is a portal to show.
        active: visible
        title: pageModel.contentTitle
        url: pageModel.url
        isDesktop: root.isDesktop
    }
}
