import QtQuick
import Jorvex.ChatAppearance
import Jorvex.Media
import Jorvex.People
import Jorvex.Theme

// Paints the backdrop of a conversation, or a preview of it. A plain colour creates nothing more.
Rectangle {
    id: view

    required property chatBackground background
    // Set where nothing but the window lies beneath: the theme's plain backdrop is then the window's own colour,
    // and filling it once more would cost every frame most of a screen of pixels.
    property bool overWindow: false

    color: background.hasColor ? background.color : overWindow ? "transparent" : Theme.background
    clip: true

    Loader {
        anchors.fill: parent
        active: view.background.showsGradient
        sourceComponent: GradientBox {
            direction: GradientBox.Down
            radius: view.radius
            colors: view.background.gradientColors(Theme.dark)
        }
    }
    Loader {
        anchors.fill: parent
        active: view.background.showsImage
        opacity: Theme.dark ? 0.3 : 0.8
        sourceComponent: view.background.imagePath.startsWith("http") ? download : asset
    }
    Loader {
        anchors.fill: parent
        active: view.background.showsGradient || (view.background.showsImage && view.background.patternOverlay)
        opacity: view.background.showsImage ? 0.1 : Theme.dark ? 0.08 : 0.15
        sourceComponent: ChatPattern {
            radius: view.radius
            color: view.background.showsImage && !Theme.dark ? Theme.shade : Theme.onFill
        }
    }
    Component { id: download; Picture { source: view.background.imagePath; fit: Picture.Cover; radius: view.radius } }
    Component {
        id: asset

        Image { source: `qrc:/${view.background.imagePath}`; fillMode: Image.PreserveAspectCrop; asynchronous: true }
    }
}
