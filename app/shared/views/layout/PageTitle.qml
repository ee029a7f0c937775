import QtQuick
import Jorvex.Router
import Jorvex.Views

// The title that a page shows, read as a heading. A reader is told of the page by it (`Nav.title`) while it
// shows, as of a page with a bar.
Label {
    id: heading

    Accessible.role: Accessible.Heading

    Binding {
        target: Nav
        property: "title"
        value: heading.text
        when: heading.visible && heading.text !== "" && Nav !== null
    }
}
