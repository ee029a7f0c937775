import QtQuick
import Jorvex.Home
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// One destination of the rail. Its `tip` is its label.
Pressable {
    id: item

    required property NavRailState rail
    required property int destination
    property string iconName
    // Takes the icon's place once it has loaded.
    property string picture
    property int count: 0
    readonly property bool selected: rail.current === destination
    readonly property color ink: selected ? Theme.accentText : HomeStyle.railInk
    // A lower item keeps the icon and label together in its middle.
    readonly property real inset: Math.round((58 - height) / 2)

    x: 1
    width: 46
    height: 58
    radius: Theme.radiusM
    color: selected ? Theme.fade(Theme.accentText, 0.12) : "transparent"
    Accessible.name: count > 0 ? `${tip}, ${count}` : tip
    Accessible.selected: selected
    onClicked: rail.choose(destination)

    Icon {
        anchors.centerIn: image
        visible: !image.hasImage
        name: item.iconName
        size: 23
        color: item.ink
    }
    Picture { id: image; x: 10; y: 9 - item.inset; width: 25; height: 25; radius: Theme.radiusXs; source: item.picture }
    Label {
        y: 37 - item.inset
        width: item.width
        text: item.tip
        size: Theme.fontTiny
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        color: item.ink
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
    }
    CountBadge {
        objectName: "railBadge"
        x: Math.min(25, item.width - width)
        y: 3
        count: item.count
        limit: 999
        size: 16
    }
}
