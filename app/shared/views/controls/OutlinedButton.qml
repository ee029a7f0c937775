import QtQuick
import Jorvex.Theme

TextButton {
    borderColor: Theme.outline
    radius: Theme.radiusMl
    horizontalPadding: 18
    verticalPadding: Theme.spaceM
}
