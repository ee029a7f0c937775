import QtQuick
import Jorvex.State

// A list that also draws its loading, its failure with a retry, and its emptiness. A list whose rows each have one
// control sets `walksRows` and makes them keyboard rows, as KeyboardList says.
KeyboardList {
    id: list

    walksRows: false

    property ListSource source
    property string emptyTitle
    property string emptyMessage
    property string emptyIcon

    signal retry

    model: source

    Loader {
        parent: list
        anchors.fill: parent
        active: list.source !== null && list.source.count === 0
        sourceComponent: list.source?.loading ? loading : list.source?.error ? failed : empty
    }
    Component { id: loading; LoadingState {} }
    Component { id: failed; ErrorState { message: list.source.error; onRetry: list.retry() } }
    Component { id: empty; SocialEmptyState { title: list.emptyTitle; message: list.emptyMessage; icon: list.emptyIcon } }
}
