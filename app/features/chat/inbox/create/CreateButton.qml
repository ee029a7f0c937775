import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

FilledButton {
    required property ConversationDraft draft

    objectName: "create"
    horizontalPadding: Theme.spaceXl
    verticalPadding: Theme.spaceS
    radius: Theme.radiusM
    text: Texts.get("create")
    busy: draft.creating
    enabled: draft.canCreate && !busy
    onClicked: draft.create()
}
