import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Stands where a picture is loading or cannot be shown.
Rectangle {
    id: placeholder

    property bool loading: false
    property string iconName: "broken_image"

    radius: 8
    color: Theme.pick("#DDDFE2", "#2C2E32")
    Accessible.role: Accessible.Graphic
    Accessible.name: loading ? Texts.pick("图片加载中", "圖片載入中", "Loading picture")
                             : Texts.pick("图片加载失败", "圖片載入失敗", "Picture unavailable")

    Spinner { anchors.centerIn: parent; visible: placeholder.loading; size: 20; color: Theme.secondaryText }
    Icon { anchors.centerIn: parent; visible: !placeholder.loading; name: placeholder.iconName; size: 36; color: Theme.faintText }
}
