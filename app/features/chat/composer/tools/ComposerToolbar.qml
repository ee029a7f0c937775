import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The row of tools above the text. It scrolls sideways when it does not fit.
Flickable {
    id: toolbar
    FocusFollower { target: toolbar }
    Accessible.role: Accessible.ToolBar
    Accessible.ignored: !visible

    required property Composition composition

    height: row.height
    contentWidth: row.width + (composition.burnAllowed ? 38 : 0)
    clip: true
    interactive: false

    WheelScroller { target: toolbar; orientation: Qt.Horizontal }
    Row {
        id: row

        ToolButton {
            iconName: "sentiment_satisfied_alt"
            tip: Texts.get("emoji")
            // The toolbar spans the composer, and so the conversation.
            onClicked: toolbar.composition.openEmojiPanel(place(), toolbar.mapToItem(null, Qt.rect(0, 0, toolbar.width, toolbar.height)))
        }
        ToolButton {
            iconName: "content_cut"
            contentItem.rotation: 270
            tip: Texts.get("screenshot")
            onClicked: toolbar.composition.screenshot.capture()
        }
        ToolButton {
            objectName: "desktop-capture-options"
            implicitWidth: 20
            iconName: "arrow_drop_down"
            iconSize: Theme.fontTitle
            tip: Texts.pick("截图选项", "截圖選項", "Screenshot options")
            onClicked: toolbar.composition.screenshot.openOptions(place())
        }
        ToolButton {
            iconName: "photo"
            tip: Texts.pick("图片和视频", "圖片和影片", "Photos and videos")
            onClicked: toolbar.composition.intake.pickFromGallery()
        }
        ToolButton {
            iconName: "folder_open"
            tip: Texts.get("file")
            onClicked: toolbar.composition.intake.pickFile()
        }
        ToolButton {
            visible: toolbar.composition.buzz.allowed
            iconName: "vibration"
            tip: Texts.pick("群震动", "群震動", "Group buzz")
            onClicked: toolbar.composition.buzz.send()
        }
        HoldToTalkButton { visible: !voice.drafting; voice: toolbar.composition.voice }
        Loader {
            active: toolbar.composition.voice.drafting
            visible: active
            sourceComponent: VoiceDraftBar { voice: toolbar.composition.voice }
        }
        ToolButton {
            objectName: "composerTools"
            iconName: "more_horiz"
            tip: Texts.get("more")
            onClicked: toolbar.composition.tools.openMenu(place())
        }
    }
    ToolButton {
        x: Math.max(row.width, toolbar.width - width)
        visible: toolbar.composition.burnAllowed
        iconName: "local_fire_department"
        iconColor: toolbar.composition.burnAfterRead ? ComposerStyle.burnIcon : Theme.faintText
        tip: Texts.pick("阅后即焚", "閱後即焚", "Burn after read")
        accessibleCheckable: true
        Accessible.ignored: !visible
        accessibleChecked: toolbar.composition.burnAfterRead
        onClicked: toolbar.composition.burnAfterRead = !toolbar.composition.burnAfterRead
    }
}
