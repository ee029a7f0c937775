import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Shows the tooltip that Tips holds, once the pointer has rested. It lies directly in the root view.
Rectangle {
    id: view
    objectName: "tooltip"

    readonly property Item target: Tips.target?.visible ? Tips.target : null

    function place() {
        const corner = target.mapToItem(parent, 0, 0);
        const below = corner.y + target.height + 6;
        x = Math.round(Math.max(4, Math.min(parent.width - width - 4, corner.x + (target.width - width) / 2)));
        y = Math.round(below + height > parent.height - 4 ? corner.y - height - 6 : below);
        visible = true;
    }

    visible: false
    width: label.width + 16
    height: label.height + 8
    radius: 5
    color: KitStyle.tip
    onTargetChanged: {
        visible = false;
        target ? rest.restart() : rest.stop();
    }

    Timer { id: rest; interval: 500; onTriggered: view.place() }
    Label {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 300)
        text: Tips.text
        size: Theme.fontSmall
        color: Theme.onFill
        wrapMode: Text.Wrap
        maximumLineCount: 4
    }
}
