import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The picture at the top of a timeline. On the signed-in user's own cover a tap changes it, or retries it
// when it failed to load.
Pressable {
    id: cover

    /// Empty for the signed-in user's own cover.
    property string userId

    objectName: "userCover"
    tinted: false
    hoverEnabled: state.editable
    focusPolicy: state.editable ? Qt.TabFocus : Qt.NoFocus
    // Someone else's cover is only a picture: nothing for a screen reader to act on.
    Accessible.role: state.editable ? Accessible.Button : Accessible.Graphic
    Accessible.name: state.editable ? state.label : ""
    Accessible.ignored: !visible || !state.editable
    onClicked: state.activate()

    UserCoverState { id: state; userId: cover.userId }

    DefaultCover { anchors.fill: parent }
    Picture {
        objectName: "userCoverPicture"
        anchors.fill: parent
        visible: state.picture !== undefined
        source: state.picture ?? ""
        retainWhileLoading: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: MomentsStyle.veil }
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 1; color: MomentsStyle.veil }
        }
    }
    Pressable {
        objectName: "userCoverButton"
        visible: state.editable
        x: 14
        anchors { bottom: parent.bottom; bottomMargin: 14 }
        width: 34
        height: 34
        radius: 17
        color: MomentsStyle.veil
        tip: state.label
        Accessible.name: state.label
        onClicked: state.activate()
        Spinner { anchors.centerIn: parent; visible: state.busy; size: 16; color: Theme.onFill }
        Icon {
            anchors.centerIn: parent
            visible: !state.busy
            name: state.failed ? "refresh" : "wallpaper"
            size: Theme.fontTitle
            color: Theme.onFill
        }
    }
}
