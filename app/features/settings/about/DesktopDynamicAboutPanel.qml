import QtQuick
import Jorvex.About
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

PageScaffold {
    title: Texts.get("about")
    bar.color: Theme.background

    AboutState { id: info }

    CenteredColumn {
        anchors { fill: parent; bottomMargin: Theme.barHeight }
        spacing: 8

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            radius: 24
            color: Theme.fade(Theme.accentText, 0.1)

            Icon { anchors.centerIn: parent; name: "info_outline"; size: 48; color: Theme.accentText }
        }
        CenteredLabel { topPadding: 12; text: info.name; size: 24; weight: Font.Bold; maximumLineCount: 2 }
        CenteredLabel { text: info.versionLine; color: Theme.secondaryText }
        CheckUpdateAction { anchors.horizontalCenter: parent.horizontalCenter; visible: info.loaded && !info.failed; about: info }
        CenteredLabel { topPadding: 24; text: info.copyright; size: 12; color: Theme.faintText; maximumLineCount: 2 }
    }
}
