import QtQuick

Label {
    width: parent.width
    padding: 6
    leftPadding: 15
    rightPadding: 15
    size: 13
    color: PreferenceSurface.muted
    wrapMode: Text.Wrap
}
