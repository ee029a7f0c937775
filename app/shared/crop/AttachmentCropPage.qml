import QtQuick
import Jorvex.Crop
import Jorvex.Theme
import Jorvex.Views

// Cuts a picture that is about to be sent to any rectangle.
PageScaffold {
    id: page

    property string confirmLabel

    color: Theme.shade
    bar.color: Theme.shade
    bar.foreground: Theme.onFill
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
