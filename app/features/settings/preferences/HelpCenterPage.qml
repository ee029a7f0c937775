import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// The built-in questions in six groups; typing filters them, a question opens its answer.
PreferencePage {
    id: page

    property bool embedded: false

    objectName: "helpCenterPage"
    title: Texts.get("faq_title")
    bar.visible: !embedded
    color: embedded ? Theme.background : PreferenceSurface.canvas

    HelpCenterPageState { id: help }

    Rectangle {
        id: searchBand
        width: parent.width
        height: search.height + 12
        color: PreferenceSurface.paper

        SearchField {
            id: search
            objectName: "helpSearch"
            width: Math.min(parent.width - 30, 680)
            x: (parent.width - width) / 2
            y: 4
            implicitHeight: 44
            radius: Theme.radiusL
            placeholderText: Texts.get("search_question")
            onTextEdited: help.query = text
            onCleared: help.query = ""
        }
    }
    CenteredColumn {
        anchors { top: searchBand.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: help.categories.length === 0

        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "search_off"; size: 64; color: Theme.faintText }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.get("no_questions_found")
            size: Theme.fontSubtitle
            color: PreferenceSurface.muted
        }
    }
    ScrollColumn {
        anchors { top: searchBand.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: help.categories.length > 0
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceM

        Repeater {
            model: help.categories

            PreferenceGroup {
                id: card

                required property var modelData

                Item {
                    width: parent.width
                    height: 72

                    Rectangle {
                        id: badge
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: Theme.radiusMl
                        color: Theme.fade(card.modelData.color, 0.1)

                        Icon { anchors.centerIn: parent; name: card.modelData.icon; size: Theme.fontHeadline; color: card.modelData.color }
                    }
                    Label {
                        anchors { left: badge.right; leftMargin: Theme.spaceL; right: count.left; rightMargin: Theme.spaceM
                                  verticalCenter: parent.verticalCenter }
                        text: card.modelData.title
                        size: Theme.fontSubtitleLarge
                        weight: Font.DemiBold
                        color: PreferenceSurface.ink
                    }
                    Label {
                        id: count
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        text: card.modelData.countText
                        size: Theme.fontNote
                        color: Theme.faintText
                    }
                }
                Repeater {
                    model: card.modelData.items

                    PreferenceRow {
                        required property var modelData

                        title: modelData.question
                        onClicked: help.openAnswer(modelData.question, modelData.answer)
                    }
                }
            }
        }
    }
}
