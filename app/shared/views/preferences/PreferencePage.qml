import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A settings page: its bar, and its children filling the rest.
PageScaffold {
    // White on slate, in both themes.
    property bool inverse: false

    color: PreferenceSurface.canvas
    bar.titleSize: Theme.fontTitle
    bar.color: inverse ? KitStyle.inverseBar : PreferenceSurface.canvas
    bar.foreground: inverse ? Theme.onFill : PreferenceSurface.ink
}
