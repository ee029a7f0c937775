import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// Who the money goes to, and what the wallet holds.
Rectangle {
    id: header

    property string name
    property var avatar
    property string caption
    property string balance

    width: parent.width
    height: 76
    radius: 12
    color: Theme.card

    AvatarView {
        id: picture
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 44
        cornerRadius: 8
        name: header.name
        avatar: header.avatar
    }
    Column {
        anchors { left: picture.right; leftMargin: 12; right: funds.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2

        Label { text: header.caption; size: Theme.fontSmall; color: Theme.secondaryText }
        Label { width: parent.width; text: header.name; size: Theme.fontSubtitle; weight: Font.Medium; elide: Text.ElideRight }
    }
    Label {
        id: funds
        objectName: "walletBalance"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: Texts.pick("余额 ¥", "餘額 ¥", "Balance ¥") + header.balance
        size: Theme.fontNote
        color: Theme.secondaryText
    }
}
