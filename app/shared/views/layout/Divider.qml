import QtQuick
import Jorvex.Theme

Rectangle {
    implicitWidth: 1
    implicitHeight: 1
    color: Theme.divider
}
