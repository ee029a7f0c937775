import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Views

FilledButton {
    required property ConversationDraft draft

    objectName: "create"
    horizontalPadding: 16
    verticalPadding: 6
    radius: 8
    text: Texts.get("create")
    busy: draft.creating
    enabled: draft.canCreate && !busy
    onClicked: draft.create()
}
