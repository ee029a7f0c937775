import QtQuick
import Jorvex.Views

// A row with a switch. The row is the switch: a click anywhere on it is `clicked`, and the caller changes
// `selected`.
PreferenceRow {
    id: row

    property bool selected: false

    showChevron: false
    accessibleCheckable: true
    accessibleChecked: selected
    trailing: SwitchFace { selected: row.selected; activeColor: KitStyle.switchOn }
}
