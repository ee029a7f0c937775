import QtQuick
import Jorvex.I18n
import Jorvex.Portal
import Jorvex.Theme
import Jorvex.Views

// The operator's web site, opened in the browser; or why there is none.
PageScaffold {
    id: page

    // In the home shell, beside the rail.
    property bool embedded: false

    objectName: "portalPage"
    title: portal.title

    CustomPortalPageState { id: portal }

    LoadingState {
        anchors.fill: parent
        visible: portal.status === CustomPortalPageState.Loading
    }
    ErrorState {
        anchors.fill: parent
        visible: portal.status === CustomPortalPageState.Failed
        message: Texts.get("portal_unavailable")
        onRetry: portal.retry()
    }
    FilledButton {
        objectName: "portalOpen"
        anchors.centerIn: parent
        visible: portal.status === CustomPortalPageState.Available
        iconName: "open_in_new"
        text: Texts.get("portal_open")
        onClicked: portal.open()
    }
    MobileStatusView {
        anchors.fill: parent
        visible: portal.status === CustomPortalPageState.Unavailable
        icon: "public"
        iconSize: 34
        title: Texts.get("portal_unavailable")
        message: Texts.get("portal_disabled_hint")
    }
}
