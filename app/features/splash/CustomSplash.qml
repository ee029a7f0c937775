import QtQuick
import Jorvex.Media
import Jorvex.Splash
import Jorvex.Theme
import Jorvex.Views

// The picture that the server configures, with the product's name and a way to skip it.
Item {
    id: view

    required property SplashPageState page

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 14
        NumberAnimation on opacity { from: 0; to: 1; duration: 800; easing.type: Easing.OutQuad }
        NumberAnimation on scale { from: 0.8; to: 1; duration: 800; easing.type: Easing.OutBack }

        Picture {
            id: picture
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(180, Math.min(360, view.width * 0.72))
            height: Math.max(260, Math.min(560, view.height * 0.48))
            visible: status !== Picture.Error
            source: view.page.customImage
            fit: Picture.Cover
            radius: 24
            onStatusChanged: if (status === Picture.Ready || status === Picture.Error) view.page.imageShown()
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            visible: !picture.visible
            source: "qrc:/assets/logo.png"
            mipmap: true
        }
        CenteredLabel { bottomPadding: Theme.spaceMl; text: view.page.displayName; size: Theme.fontDisplay; weight: Font.DemiBold }
        Spinner { anchors.horizontalCenter: parent.horizontalCenter }
    }
    OutlinedButton {
        anchors { top: parent.top; right: parent.right; topMargin: Theme.spaceL; rightMargin: Theme.spaceXl }
        radius: height / 2
        size: Theme.fontNote
        verticalPadding: 5
        text: view.page.skipLabel
        onClicked: view.page.skip()
    }
}
