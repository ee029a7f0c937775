import QtQuick
import Jorvex.Crop
import Jorvex.Views

// Cuts a picture that is about to be sent to any rectangle.
PageScaffold {
    id: page

    property string confirmLabel

    color: "black"
    bar.color: "black"
    bar.foreground: "white"
    Keys.onReturnPressed: crop.confirm()
    actions: TextButton {
        text: page.confirmLabel
        textColor: CropStyle.doneText
        enabled: view.ready
        onClicked: crop.confirm()
    }

    CropPageState { id: crop; cropper: view.cropper }

    CropView {
        id: view
        anchors.fill: parent
        initialShare: 0.95
        showsHandles: true
    }
}
