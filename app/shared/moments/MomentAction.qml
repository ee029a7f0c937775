import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// An icon of a post's action row with its count, in a target of 44 by 44.
Pressable {
    id: action

    property string iconName
    property color iconColor: MomentsStyle.meta
    property int count: 0
    property int countSize: Theme.fontSmall
    // Said in place of a count of none, where the action names itself.
    property string emptyLabel
    // Which post it acts on (`Moment.about`), which a reader is told with the action's word.
    property string about

    text: tip
    Accessible.name: about === "" ? tip : tip + Texts.get("label_separator") + about
    implicitWidth: Math.max(44, content.implicitWidth + Theme.spaceM)
    implicitHeight: 44
    radius: Theme.radiusS

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 3
        Icon { anchors.verticalCenter: parent.verticalCenter; name: action.iconName; size: Theme.fontBodyLarge; color: action.iconColor }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            visible: action.count > 0 || action.emptyLabel !== ""
            text: action.count <= 0 ? action.emptyLabel
                : action.count >= 10000 ? (action.count / 10000).toFixed(1) + "w" : action.count >= 1000 ? (action.count / 1000).toFixed(1) + "k" : action.count
            size: action.countSize
            color: MomentsStyle.meta
        }
    }
}
