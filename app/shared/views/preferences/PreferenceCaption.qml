import QtQuick
import Jorvex.Theme

Label {
    width: parent.width
    padding: Theme.spaceS
    leftPadding: 15
    rightPadding: 15
    size: Theme.fontNote
    color: PreferenceSurface.muted
    wrapMode: Text.Wrap
}
