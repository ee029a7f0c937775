import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.Media
import Jorvex.People
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// The profile background and the name colour that others see, with a preview of both; "Save" sends them.
PreferencePage {
    id: page

    objectName: "personalizationPage"
    title: Texts.get("personalization_settings")
    color: PreferencesStyle.personalCanvas

    PersonalizationPageState { id: personal }

    ScrollColumn {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveBar.top }
        maxContentWidth: 680
        horizontalPadding: Theme.spaceL
        verticalPadding: Theme.spaceM

        Item {
            width: parent.width
            height: 164

            GradientBox {
                anchors.fill: parent
                radius: Theme.radiusXl
                direction: GradientBox.Diagonal
                colors: personal.backgrounds[personal.background]
            }
            ChatPattern { anchors.fill: parent; opacity: 0.2; color: Theme.onFill }
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceXl
                spacing: Theme.spaceL

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80
                    radius: Theme.radiusXs
                    color: Theme.paper

                    Shadow { radius: parent.radius; blur: 12; color: PreferencesStyle.avatarShadow }
                    Rectangle {
                        objectName: "personalAvatar"
                        anchors.centerIn: parent
                        width: 74
                        height: 74
                        radius: Theme.radiusXs
                        color: personal.backgrounds[personal.background][0]

                        Label {
                            anchors.centerIn: parent
                            text: PersonStyle.initial(personal.displayName)
                            size: Math.round(0.45 * parent.width)
                            weight: Font.DemiBold
                            color: Theme.onFill
                        }
                        Picture {
                            anchors.fill: parent
                            visible: personal.avatar !== ""
                            source: personal.avatar
                            avatar: true
                            radius: Theme.radiusXs
                        }
                    }
                }
                ColoredNameView {
                    objectName: "personalName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    name: personal.displayName
                    nicknameColor: personal.choiceText
                    size: Theme.fontTitleLarge
                    weight: Font.Bold
                }
            }
        }
        Section {
            title: Texts.get("profile_background")
            hint: Texts.get("profile_background_hint")
            palette: personal.backgrounds
            chosen: personal.background
            prefix: "profileBackground-"
            onPicked: index => personal.background = index
        }
        Section {
            title: Texts.get("nickname_color")
            hint: Texts.get("nickname_color_hint")
            palette: personal.names
            chosen: personal.name
            prefix: "nameColor-"
            onPicked: index => personal.name = index
        }
    }
    Rectangle {
        id: saveBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: save.height + 24
        color: PreferencesStyle.personalCanvas

        Divider { width: parent.width; color: PreferencesStyle.personalLine }
        FilledButton {
            id: save
            objectName: "personalizationSave"
            width: Math.min(parent.width, 680) - 32
            x: (parent.width - width) / 2
            y: 12
            verticalPadding: 14
            size: Theme.fontSubtitleLarge
            text: Texts.get("save")
            busy: personal.saving
            onClicked: personal.save()
        }
    }

    component Section: Column {
        id: section

        property string title
        property string hint
        property var palette: []
        property int chosen
        property string prefix

        signal picked(int index)

        width: parent.width
        topPadding: Theme.spaceHuge
        spacing: Theme.spaceL

        Label {
            leftPadding: Theme.spaceXs
            text: section.title
            size: Theme.fontNote
            weight: Font.Medium
            color: PreferencesStyle.personalCaption
        }
        Rectangle {
            width: parent.width
            height: swatches.height + 32
            radius: Theme.radiusL
            color: PreferencesStyle.personalCard

            Flow {
                id: swatches
                x: Theme.spaceXl
                y: Theme.spaceXl
                width: parent.width - 2 * x
                spacing: Theme.spaceL

                Repeater {
                    model: section.palette

                    Pressable {
                        id: swatch

                        required property var modelData
                        required property int index
                        readonly property bool isChosen: section.chosen === index

                        objectName: section.prefix + index
                        width: 44
                        height: 44
                        radius: 22
                        text: section.title + " " + (index + 1)
                        accessibleCheckable: true
                        accessibleChecked: isChosen
                        onClicked: section.picked(index)

                        GradientBox {
                            anchors.fill: parent
                            radius: 22
                            direction: GradientBox.Diagonal
                            colors: swatch.modelData.length > 1 ? swatch.modelData : [swatch.modelData[0], swatch.modelData[0]]
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: swatch.isChosen
                            radius: 22
                            color: "transparent"
                            border.width: 2.5
                            border.color: PreferencesStyle.swatchChosen

                            Icon { anchors.centerIn: parent; name: "check"; size: Theme.fontHeadline; color: Theme.onFill }
                        }
                    }
                }
            }
        }
        Label {
            width: parent.width
            leftPadding: Theme.spaceXs
            rightPadding: Theme.spaceXs
            text: section.hint
            size: Theme.fontNote
            wrapMode: Text.Wrap
            color: PreferencesStyle.personalHint
        }
    }
}
