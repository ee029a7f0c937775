import QtQuick
import Jorvex.Auth
import Jorvex.Theme
import Jorvex.Views

PageScaffold {
    title: agreement.title
    color: Theme.surface

    AgreementPageState { id: agreement }

    LoadingState { anchors.fill: parent; visible: agreement.loading }
    ErrorState {
        anchors.fill: parent
        visible: agreement.error !== ""
        message: agreement.error
        onRetry: agreement.retry()
    }
    ScrollColumn {
        anchors.fill: parent
        visible: !agreement.loading && agreement.error === ""
        horizontalPadding: 14
        verticalPadding: Theme.spaceL
        maxContentWidth: 760

        MarkdownView { width: parent.width; markdown: agreement.content }
    }
}
