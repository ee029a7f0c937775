pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the timeline's posts.
QtObject {
    readonly property color meta: Theme.pick("#88888A", "#99FFFFFF")
    readonly property color liked: "#E53935"
    readonly property color topic: "#238659"
    readonly property color cell: Theme.pick("#F6F8FA", "#30363D")
    readonly property color placeholder: Theme.pick("#2688888A", "#26FFFFFF")
    readonly property color veil: "#73000000"
    /// Under a tile's cover while it loads.
    readonly property color tileSurface: Theme.pick("#F5F5F5", "#2C2C2E")
    /// A video tile with no picture of its own.
    readonly property color videoBlank: "#292929"
    /// The marks over a cover: the play button, the count of pictures.
    readonly property color badge: "#8A000000"
    /// The cover of a user who has chosen none.
    readonly property var defaultCover: ["#243950", "#578782", "#E8B77B"]
}
