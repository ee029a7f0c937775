import QtQuick

// A wrapping, centred line of a column, which takes no room while it is empty.
Label {
    width: parent.width
    visible: text !== ""
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
}
