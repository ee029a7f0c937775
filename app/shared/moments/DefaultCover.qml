import QtQuick
import Jorvex.People
import Jorvex.SharedMoments

// The cover of a user who has chosen none.
GradientBox {
    direction: GradientBox.Diagonal
    colors: MomentsStyle.defaultCover
}
