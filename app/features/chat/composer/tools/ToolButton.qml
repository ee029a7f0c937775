import QtQuick
import Jorvex.Composer
import Jorvex.Theme
import Jorvex.Views

// A button of the composer's toolbar.
IconButton {
    // Where it is in the window, for the popup that it opens.
    function place(): rect {
        return mapToItem(null, Qt.rect(0, 0, width, height));
    }

    implicitWidth: 38
    radius: Theme.radiusS
    iconSize: 21
    iconColor: ComposerStyle.toolIcon
    // The toolbar clips, for it scrolls sideways.
    focusOutset: -1
}
