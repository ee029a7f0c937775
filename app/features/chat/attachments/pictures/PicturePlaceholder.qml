import QtQuick
import Jorvex.Attachments
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Stands where a picture is loading or cannot be shown.
Rectangle {
    id: placeholder

    property bool loading: false
    property string iconName: "broken_image"

    radius: Theme.radiusM
    color: AttachmentStyle.picturePlaceholder
    Accessible.role: Accessible.Graphic
    Accessible.ignored: !visible
    Accessible.name: loading ? Texts.get("picture_loading")
                             : Texts.get("picture_unavailable")

    Spinner { anchors.centerIn: parent; visible: placeholder.loading; size: 20; color: Theme.secondaryText }
    Icon { anchors.centerIn: parent; visible: !placeholder.loading; name: placeholder.iconName; size: 36; color: Theme.faintText }
}
