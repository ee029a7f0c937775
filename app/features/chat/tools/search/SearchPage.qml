pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.ChatTools
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// Global search: conversations, contacts and the messages stored on this device, as the user types.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "globalSearchPage"
    color: Theme.surface

    SearchPageState { id: search }

    Item {
        id: bar
        width: parent.width
        height: Theme.barHeight

        SearchField {
            id: field
            objectName: "globalSearchField"
            anchors { left: parent.left; leftMargin: Theme.spaceL; right: cancel.left; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
            implicitHeight: 32
            focus: true
            onTextChanged: search.edit(text)
            Keys.onDownPressed: results.focusRow(0, 1)
        }
        TextButton {
            id: cancel
            objectName: "globalSearchCancel"
            anchors { right: parent.right; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
            text: Texts.get("cancel")
            onClicked: search.cancel()
        }
    }
    // Typing goes to the field as soon as the page is up.
    Component.onCompleted: field.forceActiveFocus()

    SocialEmptyState {
        objectName: "globalSearchNoResults"
        anchors { fill: parent; topMargin: bar.height }
        visible: search.showsNoResults
        icon: "search_off"
        title: Texts.get("no_search_results")
    }
    LoadingState {
        objectName: "globalSearchSearching"
        anchors { fill: parent; topMargin: bar.height }
        visible: search.showsSearching
    }
    // One Tab stop: the arrow keys, Home and End walk the results, past the sections' titles.
    KeyboardList {
        id: results
        objectName: "globalSearchResults"
        anchors { fill: parent; topMargin: bar.height }
        model: search.rows
        passOver: "isSection"
        bottomMargin: Theme.spaceL
        delegate: SearchResultRow {
            required property int index

            width: results.width
            tabStop: index === results.stop
            onTabStopChanged: if (!tabStop) results.letGo(focusTarget)
            onChosen: key => {
                field.focus = false;
                search.open(key);
            }
        }
    }
}
