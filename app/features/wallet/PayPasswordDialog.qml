import QtQuick
import Jorvex.Router
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Asks for the payment PIN right before a payment and closes with it once the sixth digit is in.
Rectangle {
    id: dialog

    property string title
    property string amount
    property string description

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 40
    radius: 20
    color: WalletStyle.pinSheet
    focus: true
    Accessible.role: Accessible.Dialog
    Accessible.ignored: !visible
    Accessible.name: title

    PayPasswordInputState { id: input }

    Keys.onPressed: (event) => {
        if (input.pressKey(event.text, event.key, event.modifiers, event.isAutoRepeat))
            event.accepted = true
    }

    Shadow { radius: dialog.radius; blur: 20 }
    Column {
        id: column
        x: 20
        y: 16
        width: parent.width - 40
        spacing: 14
        // A short window gets the whole dialog a little smaller rather than a keypad cut off at the bottom.
        transformOrigin: Item.Top
        scale: Math.min(1, (dialog.height - 40) / implicitHeight)

        Item {
            width: parent.width
            height: 36

            IconButton {
                objectName: "closePin"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                tip: Texts.get("close")
                onClicked: Nav.close()
            }
            Label {
                anchors.centerIn: parent
                width: parent.width - 96
                horizontalAlignment: Text.AlignHCenter
                text: dialog.title
                size: Theme.fontTitle
                weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.amount
            size: 42
            weight: Font.Bold
            color: WalletStyle.pinAmount
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: dialog.description
            size: Theme.fontBody
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        PinCells {
            anchors.horizontalCenter: parent.horizontalCenter
            filled: input.filled
            scale: Math.min(1, parent.width / implicitWidth)
        }
        DigitPad {
            width: parent.width
            keyColor: WalletStyle.pinKey
            onKey: (key) => input.press(key)
        }
    }
}
