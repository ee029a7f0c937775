import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The share action of a public post; any other takes no room.
Pressable {
    id: button

    property moment moment
    // The detail page names the action beside its icon.
    property bool showLabel: false

    objectName: "momentShare"
    visible: share.shareable
    text: Texts.get("share")
    tip: text
    // A reader is told which post it shares, as every post's share reads the same.
    Accessible.name: Reader.listens && Texts.language >= 0 && moment.about !== "" ? text + Texts.get("label_separator") + moment.about : text
    implicitWidth: visible ? Math.max(44, content.implicitWidth + Theme.spaceM) : 0
    implicitHeight: 44
    radius: Theme.radiusS
    enabled: !share.busy
    onClicked: share.share(mapToItem(null, 0, 0, width, height))

    MomentShareButtonState { id: share; moment: button.moment }
    Spinner { anchors.centerIn: parent; size: 16; visible: share.busy }
    Row {
        id: content
        anchors.centerIn: parent
        visible: !share.busy
        spacing: Theme.spaceXs

        Icon { anchors.verticalCenter: parent.verticalCenter; name: "share"; size: button.showLabel ? Theme.fontTitle : Theme.fontSubtitle; color: MomentsStyle.meta }
        Label { anchors.verticalCenter: parent.verticalCenter; visible: button.showLabel; text: button.text; size: Theme.fontNote; color: MomentsStyle.meta }
    }
}
