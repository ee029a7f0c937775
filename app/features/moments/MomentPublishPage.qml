import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Moments
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The composer: what the user writes, the pictures or the video, topics and who may see it.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "momentPublishPage"
    color: Theme.surface

    MomentPublishPageState { id: composer }

    Item {
        id: bar
        width: parent.width
        height: Theme.barHeight
        IconButton {
            id: back
            anchors { left: parent.left; leftMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            iconName: page.embedded ? "close" : "arrow_back"
            tip: Texts.get("back")
            onClicked: composer.leave()
        }
        Label {
            anchors { left: back.right; leftMargin: Theme.spaceS; right: post.left; verticalCenter: parent.verticalCenter }
            text: composer.kind === "video" ? Texts.get("moment_post_video")
                : composer.kind === "photos" ? Texts.get("moment_post_photos")
                : Texts.pick("发布动态", "發佈動態", "Post Moment")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
        }
        FilledButton {
            id: post
            objectName: "momentPost"
            anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
            enabled: composer.canPublish
            busy: composer.publishing
            text: Texts.pick("发布", "發佈", "Post")
            onClicked: composer.publish()
        }
    }

    ScrollColumn {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: toolbar.top }
        horizontalPadding: Theme.spaceL
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceM

        Row {
            spacing: Theme.spaceM
            AvatarView { size: 46; name: composer.authorName; avatar: composer.authorAvatar }
            Column {
                spacing: Theme.spaceXs
                Label { text: composer.authorName; weight: Font.Medium }
                Pressable {
                    objectName: "momentAudience"
                    implicitWidth: audience.implicitWidth + 2 * Theme.spaceS
                    implicitHeight: 28
                    radius: Theme.radiusS
                    color: Theme.field
                    text: composer.visibilityLabel
                    onClicked: composer.chooseVisibility()
                    Row {
                        id: audience
                        anchors.centerIn: parent
                        spacing: Theme.spaceXs
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: composer.visibilityIcon; size: Theme.fontBody; color: Theme.secondaryText }
                        Label { anchors.verticalCenter: parent.verticalCenter; text: composer.visibilityLabel; size: Theme.fontNote; color: Theme.secondaryText }
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow_drop_down"; size: Theme.fontBody; color: Theme.secondaryText }
                    }
                }
                Row {
                    visible: composer.review !== 0
                    spacing: Theme.spaceXs
                    Icon { name: composer.review === 1 ? "schedule" : "check_circle"; size: Theme.fontBody; color: composer.review === 1 ? Theme.warning : Theme.success }
                    Label {
                        text: composer.review === 1 ? Texts.pick("当前发布后需要审核", "目前發佈後需要審核", "Posts currently require review")
                                                     : Texts.pick("当前发布后将直接显示", "目前發佈後將直接顯示", "Posts will appear immediately")
                        size: Theme.fontCaption
                        color: Theme.secondaryText
                    }
                }
            }
        }

        TextBox {
            id: field
            objectName: "momentText"
            width: parent.width
            minLines: 5
            maxLines: 12
            placeholderText: composer.kind !== "" ? Texts.pick("这一刻的想法...", "這一刻的想法...", "What’s on your mind?")
                                                  : Texts.get("share_your_thoughts")
            text: composer.text
            onTextChanged: composer.text = text
            Component.onCompleted: editor.forceActiveFocus()
        }

        // The shell's composer: its pictures in tiles sized by their number.
        Flow {
            id: photos
            readonly property int count: composer.images.length
            // Sized by the page, which is as wide as the panel that holds it.
            readonly property real base: count === 1 ? (page.width - 32) * 0.7
                                       : count === 2 || count === 4 ? Math.max(80, Math.min(150, (page.width - 36) / 2))
                                       : Math.max(80, Math.min(150, (page.width - 40) / 3))
            width: parent.width
            visible: composer.kind === "" && count > 0
            spacing: 4
            Repeater {
                model: composer.images
                Item {
                    id: tile
                    required property int index
                    width: photos.base
                    height: photos.count === 1 ? photos.base * 0.75 : photos.base
                    ComposerPhoto { anchors.fill: parent; holder: composer; index: tile.index; radius: Theme.radiusL }
                }
            }
        }

        // The page of its own: the pictures in a grid of three, and the cell that adds pictures, or the video.
        TimelinePickerGrid {
            objectName: "momentPickerGrid"
            // Cells a third of a phone's width, also in a wide window.
            width: Math.min(parent.width, 420)
            visible: composer.kind !== "" && !(composer.kind === "video" && composer.video !== "")
            count: composer.kind === "video" ? 0 : composer.images.length
            item: Component { ComposerPhoto { holder: composer } }
            addButton: Component {
                Pressable {
                    id: add
                    objectName: "moment-choose-media"
                    enabled: !composer.publishing
                    opacity: enabled ? 1 : Theme.disabledOpacity
                    color: Theme.field
                    text: composer.kind === "video" ? Texts.pick("添加视频", "新增影片", "Add video")
                                                    : Texts.pick("添加图片", "新增圖片", "Add photos")
                    onClicked: composer.kind === "video" ? composer.pickVideo() : composer.pickImages()
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spaceXs
                        spacing: Theme.spaceXs
                        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "add"; size: 32; color: Theme.secondaryText }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: add.text
                            size: Theme.fontCaption
                            color: Theme.secondaryText
                        }
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 200
            visible: composer.video !== ""
            radius: Theme.radiusMl
            color: Theme.shade
            Picture { anchors.fill: parent; visible: composer.videoCover !== undefined; source: composer.videoCover ?? ""; radius: Theme.radiusMl }
            Spinner { anchors.centerIn: parent; visible: composer.videoCover === undefined }
            Icon { anchors.centerIn: parent; visible: composer.videoCover !== undefined; name: "play_circle_outline"; size: 44; color: Theme.onFill }
            Label {
                anchors { left: parent.left; bottom: parent.bottom; margins: Theme.spaceS }
                text: Texts.get("video")
                size: Theme.fontCaption
                color: Theme.onFill
            }
            IconButton {
                anchors { right: parent.right; top: parent.top }
                iconName: "cancel"
                iconColor: Theme.onFill
                tip: Texts.get("delete")
                onClicked: composer.removeVideo()
            }
        }

        Divider { width: parent.width; visible: composer.kind !== "" }

        Pressable {
            objectName: "momentAudienceRow"
            width: parent.width
            height: 48
            visible: composer.kind !== ""
            enabled: !composer.publishing
            text: Texts.pick("谁可以看", "誰可以看", "Who can see this")
            onClicked: composer.chooseVisibility()
            Icon { anchors.verticalCenter: parent.verticalCenter; name: composer.visibilityIcon; size: Theme.fontTitle; color: Theme.secondaryText }
            Label { x: 32; anchors.verticalCenter: parent.verticalCenter; text: parent.text }
            Label {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: composer.visibilityLabel + "  ›"
                color: Theme.secondaryText
            }
        }

        Pressable {
            id: moreOptions
            property bool expanded: false
            objectName: "momentMoreOptions"
            width: parent.width
            height: 40
            visible: composer.kind !== ""
            text: Texts.pick("更多选项", "更多選項", "More options")
            onClicked: expanded = !expanded
            Label { anchors.verticalCenter: parent.verticalCenter; text: parent.text; size: Theme.fontNote; color: Theme.secondaryText }
            Icon {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                name: moreOptions.expanded ? "expand_less" : "expand_more"
                size: Theme.fontTitle
                color: Theme.secondaryText
            }
        }
        Loader {
            id: folded
            width: parent.width
            active: composer.kind !== "" && moreOptions.expanded
            visible: active
            sourceComponent: tools
            // What unfolds is brought into sight, once the column has made room for it.
            property bool revealing: false
            onLoaded: revealing = true
            Connections {
                target: body
                enabled: folded.revealing
                function onContentHeightChanged() {
                    folded.revealing = false;
                    const bottom = folded.mapToItem(body.contentItem, 0, folded.height).y + Theme.spaceM;
                    body.contentY = Math.max(body.contentY, Math.min(bottom, body.contentHeight) - body.height);
                }
            }
        }

        Row {
            visible: composer.uploading
            spacing: Theme.spaceS
            Spinner { size: 16; anchors.verticalCenter: parent.verticalCenter }
            Label { objectName: "momentUploadStatus"; text: composer.statusText; color: Theme.secondaryText }
        }

        Flow {
            width: parent.width
            visible: composer.topics.length > 0
            spacing: Theme.spaceXs
            Repeater {
                model: composer.topics
                Pressable {
                    id: chip
                    required property string modelData
                    required property int index
                    implicitWidth: Math.min(topicText.implicitWidth, 200) + 34
                    implicitHeight: 28
                    radius: 14
                    color: Theme.field
                    text: "#" + modelData
                    onClicked: composer.removeTopic(index)
                    Label { id: topicText; x: Theme.spaceS; width: Math.min(implicitWidth, 200); anchors.verticalCenter: parent.verticalCenter; text: chip.text; color: MomentsStyle.topic; size: Theme.fontNote }
                    Icon { anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter } name: "close"; size: Theme.fontNote; color: MomentsStyle.topic }
                }
            }
        }
    }

    // The desktop form keeps its tools at the foot; the page of its own folds them under "More options".
    Loader {
        id: toolbar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spaceS }
        height: active ? 56 : 0
        active: composer.kind === ""
        sourceComponent: tools
    }

    Component {
        id: tools
        Row {
            spacing: Theme.spaceS
            ComposerTool {
                objectName: "momentEmoji"
                iconName: "sentiment_satisfied"
                label: Texts.get("emoji")
                onClicked: composer.openEmoji(field.editor)
            }
            ComposerTool {
                objectName: "momentAlbum"
                visible: composer.kind !== "video"
                iconName: "photo_library"
                label: composer.images.length > 0 ? composer.images.length + "/9" : Texts.get("album")
                enabled: composer.video === ""
                onClicked: composer.pickImages()
            }
            ComposerTool {
                objectName: "momentVideoPick"
                visible: composer.kind !== "photos"
                iconName: "videocam"
                label: composer.video !== "" ? Texts.pick("已选", "已選", "Selected") : Texts.get("video")
                enabled: composer.images.length === 0
                onClicked: composer.pickVideo()
            }
            ComposerTool {
                objectName: "momentTopic"
                iconName: "tag"
                label: Texts.get("topic")
                onClicked: composer.chooseTopic()
            }
            ComposerTool {
                objectName: "momentMention"
                iconName: "alternate_email"
                label: "@"
                onClicked: composer.mention(field.editor)
            }
            // What the post carries: one video, or how many pictures.
            Rectangle {
                objectName: "momentMediaCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: composer.video !== "" || composer.images.length > 0
                width: mediaCount.implicitWidth + 2 * Theme.spaceS
                height: mediaCount.implicitHeight + Theme.spaceXs
                radius: height / 2
                color: Theme.accentContainer
                Row {
                    id: mediaCount
                    anchors.centerIn: parent
                    spacing: 2
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: composer.video !== "" ? "videocam" : "photo"; size: Theme.fontCaption; color: Theme.accentText }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: composer.video !== "" ? 1 : composer.images.length; size: Theme.fontCaption; color: Theme.accentText }
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: composer.text !== ""
                text: composer.text.length
                size: Theme.fontCaption
                color: Theme.secondaryText
            }
        }
    }
}
