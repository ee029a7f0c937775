import QtQuick
import Jorvex.Crop
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Cuts a square avatar out of a picture, or a 16:9 cover.
PageScaffold {
    id: page

    property bool cover: false

    color: Theme.shade
    bar.color: Theme.shade
    bar.foreground: Theme.onFill
    bar.showBack: false
    bar.height: 56
    Keys.onReturnPressed: crop.confirm()
    actions: FilledButton {
        color: CropStyle.confirmButton
        radius: 7
        verticalPadding: Theme.spaceS
        text: Texts.get("save")
        busy: crop.busy
        enabled: view.ready && !busy
        onClicked: crop.confirm()
    }

    CropPageState { id: crop; cropper: view.cropper; savesFile: !page.cover }

    TextButton {
        parent: page.bar
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        text: Texts.get("cancel")
        textColor: Theme.onFill
        onClicked: Nav.close()
    }
    CropView {
        id: view
        anchors { fill: parent; bottomMargin: hint.height }
        aspectRatio: page.cover ? 16 / 9 : 1
        initialShare: 0.8

        Spinner { anchors.centerIn: parent; visible: view.cropper.status === ImageCropper.Loading; color: Theme.onFill }
    }
    Row {
        id: hint
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        bottomPadding: Theme.spaceXxl
        spacing: Theme.spaceM

        Icon { name: "pinch"; size: Theme.fontTitleLarge; color: CropStyle.hintIcon }
        Label {
            text: page.cover ? Texts.pick("拖动和缩放来调整封面", "拖曳和縮放來調整封面", "Drag and zoom to adjust the cover")
                             : Texts.pick("拖动和缩放来调整头像", "拖曳和縮放來調整頭像", "Drag and zoom to adjust the avatar")
            color: CropStyle.hintIcon
        }
    }
}
