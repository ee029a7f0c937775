pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.People
import Jorvex.PeoplePicker
import Jorvex.Theme
import Jorvex.Views

// The candidates of a picker. A click toggles a person where there are marks, and is `picked` in any case. It is
// one Tab stop: the arrow keys, Home and End walk the people, and Space or Enter does what a click does.
KeyboardList {
    id: list

    enum Marks { None, Leading, Trailing }

    required property PeoplePicker picker
    property int marks: PeopleList.None
    property int avatarSize: 42
    // The line under a name; there is none without these.
    property string onlineText
    property string offlineText

    signal picked(string id)

    objectName: "people"
    model: picker.candidates
    reuseItems: true
    delegate: Column {
        id: entry

        required property person row
        required property int index
        readonly property bool tabStop: index === list.stop
        readonly property Item focusTarget: button

        width: list.width
        onTabStopChanged: if (!tabStop) list.letGo(button)
        ListView.onPooled: visible = false
        ListView.onReused: visible = true

        Label {
            x: 16
            height: 30
            visible: text !== ""
            text: entry.row.heading
            size: Theme.fontNote
            weight: Font.DemiBold
            color: Theme.secondaryText
        }
        Pressable {
            id: button
            width: list.width
            height: list.avatarSize + 18
            Accessible.name: entry.row.name
            focusPolicy: entry.tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            accessibleCheckable: list.marks !== PeopleList.None
            accessibleChecked: entry.row.selected
            onClicked: {
                if (list.marks !== PeopleList.None)
                    list.picker.toggle(entry.row.id);
                list.picked(entry.row.id);
            }

            SelectionMark {
                x: list.marks === PeopleList.Leading ? 16 : button.width - width - 18
                anchors.verticalCenter: parent.verticalCenter
                visible: list.marks !== PeopleList.None
                size: 22
                selected: entry.row.selected
            }
            AvatarView {
                id: avatar
                x: list.marks === PeopleList.Leading ? 50 : 16
                anchors.verticalCenter: parent.verticalCenter
                name: entry.row.name
                avatar: entry.row.avatar
                colorSeed: entry.row.id
                size: list.avatarSize
                premiumType: entry.row.premiumType
                Accessible.ignored: true
            }
            Column {
                id: texts
                anchors { left: avatar.right; leftMargin: Theme.spaceL; right: parent.right; rightMargin: 50; verticalCenter: parent.verticalCenter }

                ColoredNameView {
                    width: Math.min(implicitWidth, texts.width)
                    name: entry.row.name
                    nicknameColor: entry.row.nicknameColor
                    weight: Font.DemiBold
                    color: Theme.text
                }
                Label {
                    visible: text !== ""
                    text: entry.row.detail !== "" ? entry.row.detail : entry.row.isOnline ? list.onlineText : list.offlineText
                    size: Theme.fontNote
                    color: entry.row.isOnline && entry.row.detail === "" ? Theme.accentText : Theme.secondaryText
                }
            }
            Divider { x: texts.x; y: button.height - 1; width: button.width - x; color: Theme.hover }
        }
    }
}
