import QtQuick

// One mark in a line of a row. While it is not `active` it neither exists nor takes room.
Loader {
    anchors.verticalCenter: parent.verticalCenter
    visible: active
}
