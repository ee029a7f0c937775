import QtQuick
import Jorvex.Theme

// A column in the middle of its area, which scrolls when the area is too short.
ScrollColumn {
    horizontalPadding: Theme.spaceHuge
    verticalPadding: Theme.spaceXl
    implicitWidth: 200
    topMargin: Math.max(0, Math.round((height - contentHeight) / 2))
    onTopMarginChanged: contentY = -topMargin
}
