import QtQuick
import Jorvex.I18n
import Jorvex.Moments
import Jorvex.Theme
import Jorvex.Views

// The foot of the feed: a ring while the next page comes, a line once there is none, and the gap below.
Item {
    id: end

    required property MomentsPageState holder
    property real bottomGap: Theme.spaceM

    implicitHeight: (holder.loadingMore || holder.allLoaded ? 56 : 0) + bottomGap

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
        visible: end.holder.loadingMore
        spacing: Theme.spaceS
        Spinner { size: 16; anchors.verticalCenter: parent.verticalCenter }
        Label { text: Texts.get("loading"); color: Theme.secondaryText }
    }
    Label {
        objectName: "momentsAllLoaded"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
        visible: end.holder.allLoaded && !end.holder.loadingMore
        text: Texts.pick("— 已加载全部动态 —", "— 已載入全部動態 —", "— All moments loaded —")
        size: Theme.fontCaption
        color: Theme.secondaryText
    }
}
