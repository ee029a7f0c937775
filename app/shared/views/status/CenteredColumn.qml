import QtQuick

// A column in the middle of its area, which scrolls when the area is too short.
ScrollColumn {
    horizontalPadding: 24
    verticalPadding: 16
    implicitWidth: 200
    topMargin: Math.max(0, Math.round((height - contentHeight) / 2))
    onTopMarginChanged: contentY = -topMargin
}
