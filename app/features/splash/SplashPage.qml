import QtQuick
import Jorvex.Splash
import Jorvex.Theme

Rectangle {
    id: page

    // The mark and the name are drawn as the middle of a white picture of 860 by 1240 pixels that fits the
    // window; only that middle is stored, since decoding the whole would hold back the first frame.
    readonly property real fit: Math.min(width / 860, height / 1240)

    color: splash.customImage ? SplashStyle.imageBackground : Theme.paper

    SplashPageState { id: splash }

    Image {
        x: (page.width - 860 * page.fit) / 2 + 294 * page.fit
        y: (page.height - 1240 * page.fit) / 2 + 392 * page.fit
        width: 272 * page.fit
        height: 392 * page.fit
        visible: splash.customImage === ""
        source: "qrc:/assets/images/jorvex-splash.png"
        Accessible.role: Accessible.Graphic
        Accessible.ignored: !visible
        Accessible.name: splash.displayName
    }
    Loader {
        anchors.fill: parent
        active: splash.customImage !== ""
        sourceComponent: CustomSplash { page: splash }
    }
}
