import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The user's own card, as a page.
PreferencePage {
    title: Texts.get("me")
    color: SettingsStyle.profileCanvas

    OwnProfile { id: me }

    ScrollColumn {
        anchors.fill: parent
        horizontalPadding: 18
        verticalPadding: 14
        maxContentWidth: 644
        spacing: 14

        MeProfileCard { profile: me }
        PreferenceRow {
            visible: me.showMoments
            radius: 14
            color: Theme.card
            iconName: "photo_library"
            title: Texts.get("my_moments")
            onClicked: Nav.open("/my-moments")
        }
    }
}
