import QtQuick

// The user's hub: the Me menu, or the list of all settings.
Loader {
    id: page

    // In the home shell's list pane, where the entries choose its panel instead of opening pages.
    property bool desktop: false
    property bool settingsMode: false

    sourceComponent: settingsMode ? list : menu

    Component { id: list; SettingsList {} }
    Component { id: menu; MeMenu { desktop: page.desktop } }
}
