import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Takes files that are dragged in from the desktop, and says so while they hover.
DropArea {
    id: area

    signal filesDropped(var files)

    onEntered: drag => drag.accepted = drag.hasUrls && drag.source === null
    onDropped: drop => {
        // A move would make the file manager delete the originals.
        drop.accept(Qt.CopyAction);
        filesDropped(drop.urls);
    }

    Loader {
        anchors.fill: parent
        active: area.containsDrag
        sourceComponent: Rectangle {
            color: Theme.fade(Theme.accent, 0.15)

            Rectangle {
                anchors.centerIn: parent
                width: lines.width + 64
                height: lines.height + 48
                radius: Theme.radiusXl
                color: Theme.surface

                Shadow { radius: Theme.radiusXl; blur: 20 }
                Column {
                    id: lines

                    anchors.centerIn: parent
                    spacing: Theme.spaceS

                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "file_upload"
                        size: 48
                        color: Theme.accent
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Texts.pick("松开发送文件", "鬆開傳送檔案", "Release to send files")
                        size: Theme.fontTitle
                        weight: Font.DemiBold
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Texts.pick("支持图片、视频、文档等", "支援圖片、影片、文件等",
                                         "Supports images, videos, documents, and more")
                        color: Theme.secondaryText
                    }
                }
            }
        }
    }
}
