import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The plain backgrounds; a pick closes the dialog once it is kept.
DialogFrame {
    id: dialog

    required property BackgroundPickerState picker

    objectName: "solidColorDialog"
    implicitWidth: 360
    title: Texts.pick("选择纯色背景", "選擇純色背景", "Choose a Solid Background")

    Flow {
        width: parent.width
        spacing: Theme.spaceL

        Repeater {
            model: dialog.picker.solidColors

            Pressable {
                required property color modelData
                required property int index

                objectName: "solidColor-" + index
                width: 50
                height: 50
                radius: 25
                color: modelData
                borderColor: PreferencesStyle.swatchBorder
                text: Texts.pick("纯色 ", "純色 ", "Colour ") + (index + 1)
                onClicked: if (dialog.picker.pickColor(modelData)) Nav.close()
            }
        }
    }
}
