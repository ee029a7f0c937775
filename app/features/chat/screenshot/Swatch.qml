import QtQuick
import Jorvex.Screenshot
import Jorvex.Theme

// A sample of a colour, outlined so that black and white show on any surface.
Rectangle {
    width: 20
    height: 20
    radius: height / 2
    border.width: height > 3 ? 1 : 0
    border.color: ScreenshotStyle.swatchBorder
}
