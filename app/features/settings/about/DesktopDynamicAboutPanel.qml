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
        spacing: Theme.spaceM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            radius: 24
            color: Theme.fade(Theme.accentText, 0.1)

            Icon { anchors.centerIn: parent; name: "info_outline"; size: 48; color: Theme.accentText }
        }
        CenteredLabel { topPadding: Theme.spaceL; text: info.name; size: Theme.fontDisplay; weight: Font.Bold; maximumLineCount: 2 }
        CenteredLabel { text: info.versionLine; color: Theme.secondaryText }
        CheckUpdateAction { anchors.horizontalCenter: parent.horizontalCenter; visible: info.loaded && !info.failed; about: info }
        CenteredLabel { topPadding: Theme.spaceHuge; text: info.copyright; size: Theme.fontSmall; color: Theme.faintText; maximumLineCount: 2 }
    }
}
