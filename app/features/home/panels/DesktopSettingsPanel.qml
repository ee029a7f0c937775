import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The frame of a settings page in the content pane: a bar with the way back and the page's title, over the
// page in its embedded form. The back arrow closes the panel and leaves an open conversation as it is.
PageScaffold {
    id: frame

    // A key of the text table, or the three forms of a title that the table lacks.
    property string titleKey
    property var titleTexts: []
    // The page that the frame holds; what no feature registered is the not-found view.
    property page child
    // The shell shows every panel embedded, and so is this frame.
    property bool embedded: true

    objectName: "desktopSettingsPanel"
    title: titleKey !== "" ? Texts.get(titleKey)
         : titleTexts.length === 3 ? Texts.pick(titleTexts[0], titleTexts[1], titleTexts[2]) : ""
    color: Theme.background
    bar.color: Theme.background
    bar.titleSize: Theme.fontSubtitleLarge
    bar.showBack: true

    Navigator {
        anchors.fill: parent
        focus: true
        root: frame.child
        // The page's own close, such as after it saved, closes the panel too.
        onRootClosed: Nav.close()
    }
}
