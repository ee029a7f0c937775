import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// The built-in sticker packs, installed and to discover, the recent emoji and the sticker switches.
PreferencePage {
    id: page

    property bool embedded: false
    property int tab: 0

    objectName: "stickersPage"
    title: Texts.get("stickers_emoji")
    bar.visible: !embedded
    color: embedded ? Theme.background : PreferenceSurface.canvas

    StickersPageState { id: stickers }

    Rectangle {
        id: tabs
        width: parent.width
        height: 44
        color: PreferenceSurface.paper

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height

            Repeater {
                model: [Texts.get("installed"), Texts.get("discover_more")]

                Pressable {
                    required property string modelData
                    required property int index

                    objectName: "stickerTab" + index
                    width: Math.min(tabs.width / 2, 200)
                    height: tabs.height
                    text: modelData
                    onClicked: page.tab = index

                    Label {
                        anchors.centerIn: parent
                        text: parent.modelData
                        weight: Font.Medium
                        color: page.tab === parent.index ? PreferenceSurface.ink : PreferenceSurface.muted
                    }
                    Rectangle {
                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                        visible: page.tab === parent.index
                        width: 32
                        height: 2
                        color: Theme.accent
                    }
                }
            }
        }
    }
    ScrollColumn {
        anchors { top: tabs.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: page.tab === 0
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceS

        PreferenceCaption { text: Texts.get("recently_used") }
        Rectangle {
            width: parent.width
            height: recentFlow.height + 2 * Theme.spaceM
            color: PreferencesStyle.stickerCard

            Flow {
                id: recentFlow
                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * x

                Repeater {
                    model: stickers.recent

                    Pressable {
                        required property string modelData

                        width: 48
                        height: 48
                        radius: Theme.radiusM
                        text: modelData
                        onClicked: stickers.useEmoji(modelData)

                        EmojiView { anchors.centerIn: parent; emoji: parent.modelData; size: 36 }
                    }
                }
            }
        }
        PreferenceCaption { objectName: "installedHeading"; text: stickers.installedHeading }
        Repeater {
            model: stickers.installed

            PackCard { }
        }
        CenteredColumn {
            width: parent.width
            visible: stickers.installed.length === 0
            spacing: Theme.spaceM

            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "sentiment_satisfied"; size: 48; color: Theme.faintText }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.pick("还没有安装贴纸包", "還沒有安裝貼紙包", "No sticker packs installed yet")
                color: PreferenceSurface.muted
            }
            TextButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.pick("去发现更多", "去發現更多", "Discover More")
                onClicked: page.tab = 1
            }
        }
        PreferenceCaption { text: Texts.get("settings") }
        PreferenceGroup {
            Switch { key: "show_animation_on_send"; title: Texts.pick("发送贴纸时显示动画", "傳送貼紙時顯示動畫", "Play animation when sending stickers") }
            Switch { key: "auto_play_stickers"; title: Texts.pick("自动播放动态贴纸", "自動播放動態貼紙", "Auto-play animated stickers") }
            Switch { key: "emoji_suggestions"; title: Texts.pick("表情包建议", "表情包建議", "Emoji suggestions") }
        }
    }
    ScrollColumn {
        anchors { top: tabs.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: page.tab === 1
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceS

        PreferenceCaption { visible: stickers.available.length > 0; text: Texts.get("available") }
        Repeater {
            model: stickers.available

            PackCard { }
        }
        CenteredColumn {
            width: parent.width
            visible: stickers.available.length === 0
            spacing: Theme.spaceM

            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "check_circle_outline"; size: 48; color: Theme.fade(Theme.accent, 0.5) }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.get("all_packs_installed"); color: PreferenceSurface.muted }
        }
        PreferenceGroup {
            PreferenceRow {
                objectName: "createStickerPack"
                iconName: "add_box"
                title: Texts.get("create_sticker_pack")
                subtitle: Texts.pick("使用照片创建专属贴纸", "使用照片建立專屬貼圖", "Create a custom sticker pack from photos")
                onClicked: stickers.createPack()
            }
        }
    }

    component Switch: PreferenceSwitchRow {
        required property string key

        objectName: key
        selected: stickers.switches[key] ?? true
        onClicked: stickers.setSwitch(key, !selected)
    }
    component PackCard: Pressable {
        id: card

        required property var modelData

        objectName: "pack-" + modelData.id
        width: parent.width
        height: 72
        color: PreferencesStyle.stickerCard
        text: modelData.name
        onClicked: stickers.openPack(modelData.id)

        VisibleLottie {
            id: preview
            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            asset: card.modelData.preview
            loop: true
        }
        Column {
            anchors { left: preview.right; leftMargin: Theme.spaceL; right: action.left; rightMargin: Theme.spaceM
                      verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceTiny

            Row {
                spacing: Theme.spaceS

                Label { text: card.modelData.name; size: Theme.fontSubtitle; weight: Font.Medium; color: PreferenceSurface.ink }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.width + 8
                    height: badge.height + 2
                    radius: Theme.radiusXs
                    color: PreferencesStyle.accentTint

                    Label { id: badge; anchors.centerIn: parent; text: Texts.get("built_in"); size: Theme.fontTiny; color: Theme.accentText }
                }
            }
            Label { text: card.modelData.countText; size: Theme.fontNote; color: PreferenceSurface.muted }
        }
        Item {
            id: action
            anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
            width: childrenRect.width
            height: childrenRect.height

            IconButton {
                objectName: "packOptions-" + card.modelData.id
                visible: card.modelData.installed
                iconName: "more_horiz"
                tip: Texts.get("more")
                onClicked: stickers.packOptions(card.modelData.id)
            }
            FilledButton {
                objectName: "install-" + card.modelData.id
                visible: !card.modelData.installed
                text: Texts.get("install")
                onClicked: stickers.install(card.modelData.id)
            }
        }
    }
}
