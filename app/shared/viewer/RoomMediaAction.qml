import QtQuick
import Jorvex.Views

// An icon button that lies over a picture or a video.
IconButton {
    implicitWidth: 44
    implicitHeight: 44
    radius: 10
    color: hovered ? "#E6344259" : "#BF222D3E"
    tinted: false
    iconColor: "white"
}
