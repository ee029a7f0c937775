import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// A like or a comment that someone left on one of the user's posts.
Pressable {
    id: row

    property momentNotice notice

    text: notice.userName
    implicitHeight: column.implicitHeight + 2 * Theme.spaceM

    AvatarView {
        id: avatar
        x: Theme.spaceL
        y: Theme.spaceM
        size: 40
        name: row.notice.userName
        avatar: row.notice.userAvatar
        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom; margins: -3 }
            visible: row.notice.isLike
            width: 18
            height: 18
            radius: 9
            color: MomentsStyle.liked
            Icon { anchors.centerIn: parent; name: "favorite"; size: Theme.fontTiny; color: Theme.onFill }
        }
    }
    Column {
        id: column
        anchors { left: avatar.right; leftMargin: Theme.spaceM; right: parent.right; rightMargin: Theme.spaceL; top: avatar.top }
        spacing: Theme.spaceXs
        Row {
            width: parent.width
            spacing: Theme.spaceS
            Label {
                id: name
                width: Math.min(implicitWidth, parent.width - kind.width - when.width - 2 * parent.spacing)
                text: row.notice.userName
                weight: Font.DemiBold
            }
            Label {
                id: kind
                text: row.notice.isLike ? Texts.pick("赞了你的动态", "讚了你的動態", "liked your moment")
                    : row.notice.type === "received_reply" ? Texts.pick("回复了你", "回覆了你", "replied to you")
                    : row.notice.type === "received_comment" ? Texts.pick("评论了你的动态", "評論了你的動態", "commented on your moment") : ""
                size: Theme.fontNote
                color: Theme.secondaryText
            }
            Label { id: when; text: Texts.language >= 0 ? row.notice.timeAgo : ""; size: Theme.fontCaption; color: Theme.faintText }
        }
        Label {
            objectName: "noticeText"
            width: parent.width
            visible: !row.notice.isLike && text !== ""
            text: row.notice.content
            wrapMode: Text.Wrap
            maximumLineCount: 20
        }
        Rectangle {
            width: parent.width
            height: brief.implicitHeight + 2 * Theme.spaceXs
            visible: row.notice.brief !== ""
            color: Theme.field
            radius: Theme.radiusXs
            Rectangle { width: 3; height: parent.height; color: MomentsStyle.topic; opacity: 0.5 }
            Label {
                id: brief
                anchors { left: parent.left; leftMargin: Theme.spaceS; right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                text: row.notice.brief
                size: Theme.fontNote
                color: Theme.secondaryText
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
        }
    }
    Divider { anchors { left: column.left; right: parent.right; bottom: parent.bottom } }
}
