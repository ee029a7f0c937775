import QtQuick
import Jorvex.Splash
import Jorvex.Theme

Rectangle {
    color: splash.customImage ? SplashStyle.imageBackground : Theme.paper

    SplashPageState { id: splash }

    Image {
        anchors.fill: parent
        visible: splash.customImage === ""
        source: "qrc:/assets/images/jorvex-splash.png"
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: splash.displayName
    }
    Loader {
        anchors.fill: parent
        active: splash.customImage !== ""
        sourceComponent: CustomSplash { page: splash }
    }
}
