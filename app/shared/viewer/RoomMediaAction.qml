import QtQuick
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// An icon button that lies over a picture or a video.
IconButton {
    implicitWidth: 44
    implicitHeight: 44
    radius: Theme.radiusMl
    color: hovered ? ViewerStyle.roomActionHovered : ViewerStyle.roomAction
    tinted: false
    iconColor: Theme.onFill
}
