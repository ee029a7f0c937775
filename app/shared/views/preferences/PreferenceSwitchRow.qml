import QtQuick
import Jorvex.Views

// A row with a switch. A click anywhere on it is `clicked`; the caller changes `selected`.
PreferenceRow {
    id: row

    property bool selected: false

    showChevron: false
    accessibleCheckable: true
    accessibleChecked: selected
    trailing: Toggle {
        selected: row.selected
        activeColor: KitStyle.switchOn
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        onClicked: row.clicked()
    }
}
