import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A page's title bar: the back arrow when there is a way back, the centred title, and `actions`.
Rectangle {
    id: bar

    property string title
    property int titleSize: Theme.fontSubtitleLarge
    property color foreground: KitStyle.barForeground
    property bool showBack: Nav.canGoBack || Nav.interceptsBack
    property alias actions: actionRow.data

    implicitHeight: Theme.barHeight
    color: KitStyle.bar

    IconButton {
        objectName: "back"
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        iconName: "arrow_back_ios_new"
        iconSize: 19
        iconColor: bar.foreground
        tip: Texts.get("back")
        onClicked: Nav.back()
    }
    // The page that shows this bar is told to a reader by its title.
    PageTitle {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(52, actionRow.width + 10))
        text: bar.title
        size: bar.titleSize
        weight: Font.DemiBold
        color: bar.foreground
        maximumLineCount: 1
        Accessible.ignored: !visible
    }
    Row {
        id: actionRow
        anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
    }
}
