import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// One answer of the help centre, and whether it helped; the verdict is neither kept nor sent.
PreferencePage {
    property string question
    property string answer

    objectName: "helpArticlePage"
    title: Texts.get("faq_title")

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680

        Rectangle {
            width: parent.width
            height: article.height + 52
            color: PreferenceSurface.paper

            Column {
                id: article
                x: 16
                y: 24
                width: parent.width - 32

                Label {
                    width: parent.width
                    text: question
                    size: Theme.fontTitleLarge
                    weight: Font.DemiBold
                    lineHeight: 1.4
                    wrapMode: Text.Wrap
                    color: PreferenceSurface.ink
                }
                Item {
                    width: parent.width
                    height: 32

                    Divider { anchors.verticalCenter: parent.verticalCenter; width: parent.width; color: PreferenceSurface.line }
                }
                SelectableText {
                    objectName: "helpAnswer"
                    width: parent.width
                    source: answer
                    linked: false
                    size: Theme.fontSubtitle
                    lineHeight: 160
                    color: PreferenceSurface.ink
                }
            }
        }
        PreferenceCaption { text: Texts.get("was_this_helpful") }
        PreferenceGroup {
            PreferenceRow { title: Texts.get("helpful"); onClicked: Nav.close("helpful") }
            PreferenceRow { title: Texts.get("not_helpful"); onClicked: Nav.close() }
        }
    }
}
