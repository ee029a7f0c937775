pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.ChatWallet
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A red packet: its sender, greeting, what this user got of it or the button that opens it, and its totals.
Item {
    id: root

    objectName: "redPacketSheet"
    // Seven tenths of the window, or what the packet needs; a window too short for that scrolls the sheet,
    // so the red part never runs under its details.
    readonly property real needed: heading.y + heading.height + 3 * Theme.spaceL
        + Math.max(shares.implicitHeight, opener.implicitHeight, 32) + panel.implicitHeight
    implicitHeight: Math.min(Window.height, Math.max(0.7 * Window.height, needed))

    RedPacketDetailSheetState { id: packet }

    SheetFrame {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, 480)
        height: root.height
        clip: true
        Accessible.name: packet.title

        ScrollArea {
            id: scroller
            objectName: "redPacketScroller"
            anchors.fill: parent
            contentHeight: content.height

            Item {
                id: content
                width: scroller.width
                height: Math.max(scroller.height, root.needed)

                Rectangle {
                    id: top
                    width: parent.width
                    height: parent.height - panel.height
                    radius: sheet.radius
                    gradient: Gradient {
                        GradientStop { position: 0; color: ChatWalletStyle.packet }
                        GradientStop { position: 1; color: ChatWalletStyle.packetDeep }
                    }

                    // Only the sheet's top corners are round; the red meets the panel in a straight line.
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: ChatWalletStyle.packetDeep }
                }
                Column {
                    id: heading
                    y: 28
                    width: parent.width
                    spacing: Theme.spaceS

                    AvatarView {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 56
                        name: packet.senderName
                        avatar: packet.avatar
                        colorSeed: packet.senderId
                    }
                    Label {
                        width: parent.width - 32
                        x: 16
                        horizontalAlignment: Text.AlignHCenter
                        text: packet.title
                        size: Theme.fontSubtitle
                        weight: Font.DemiBold
                        color: ChatWalletStyle.onCard
                    }
                    Label {
                        width: parent.width - 32
                        x: 16
                        horizontalAlignment: Text.AlignHCenter
                        text: packet.greeting
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        color: ChatWalletStyle.onCardFaint
                    }
                }
                Item {
                    id: middle
                    anchors { top: heading.bottom; topMargin: Theme.spaceL; bottom: top.bottom }
                    width: parent.width

                    Column {
                        id: shares
                        anchors.centerIn: parent
                        spacing: Theme.spaceXs
                        visible: packet.shows === "claimed" || packet.shows === "sent"

                        Label {
                            objectName: "packetAmount"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: packet.shownAmount
                            size: 36
                            weight: Font.Bold
                            color: ChatWalletStyle.gold
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: packet.shows === "claimed" ? Texts.pick("已存入余额", "已存入餘額", "Added to balance")
                                                             : Texts.pick("已发出", "已發出", "Sent")
                            color: ChatWalletStyle.onCardFaint
                        }
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: packet.shows === "finished" || packet.shows === "expired"
                        text: packet.shows === "finished" ? Texts.pick("红包已被领完", "紅包已被領完", "Red packet fully claimed")
                                                          : Texts.pick("红包已过期", "紅包已過期", "Red packet expired")
                        size: Theme.fontBodyLarge
                        color: ChatWalletStyle.onCard
                    }
                    Column {
                        id: opener
                        anchors.centerIn: parent
                        spacing: Theme.spaceS
                        visible: packet.shows === "open"

                        Pressable {
                            objectName: "openRedPacket"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 88
                            height: 88
                            radius: 44
                            color: ChatWalletStyle.gold
                            enabled: !packet.claiming
                            text: Texts.pick("开", "開", "Open")
                            onClicked: packet.claim()

                            Label {
                                anchors.centerIn: parent
                                visible: !packet.claiming
                                text: parent.text
                                size: text.length > 1 ? Theme.fontHeadline : 32
                                weight: Font.Bold
                                color: ChatWalletStyle.goldInk
                            }
                            Spinner { anchors.centerIn: parent; visible: packet.claiming; size: 28 }
                        }
                        Label {
                            width: Math.min(sheet.width - 32, implicitWidth)
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: packet.errorText !== ""
                            text: packet.errorText
                            wrapMode: Text.Wrap
                            color: ChatWalletStyle.onCard
                        }
                    }
                }
                Column {
                    id: panel
                    anchors.bottom: parent.bottom
                    width: parent.width
                    topPadding: Theme.spaceM
                    bottomPadding: Theme.spaceL

                    Label {
                        x: 16
                        height: 32
                        text: Texts.pick("红包详情", "紅包詳情", "Red Packet Details")
                        weight: Font.DemiBold
                    }
                    Repeater {
                        model: packet.rows

                        Item {
                            required property var modelData
                            width: panel.width
                            height: 36

                            Label { x: 16; height: parent.height; text: parent.modelData.label; color: Theme.secondaryText }
                            Label {
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                height: parent.height
                                text: parent.modelData.value
                            }
                        }
                    }
                }
            }
        }
        // Above what scrolls, so that the sheet can always be closed.
        IconButton {
            objectName: "closeSheet"
            anchors { right: parent.right; rightMargin: Theme.spaceS; top: parent.top; topMargin: Theme.spaceS }
            iconName: "close"
            iconColor: ChatWalletStyle.onCard
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
    }
}
