import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Views

// For a page's title bar: drops one of a group's own choices and closes the page.
TextButton {
    required property ChatAppearance appearance
    // A ChatAppearance.RoomOption.
    required property int option

    text: Texts.pick("跟随默认", "跟隨預設", "Use default")
    onClicked: if (appearance.useDefault(option)) Nav.close()
}
