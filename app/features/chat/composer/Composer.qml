import QtQuick
import Jorvex.ChatContext
import Jorvex.Composer

// The foot of a conversation in which the user may write. It has an implicit height.
Loader {
    id: composer

    required property ConversationContext context

    objectName: "composer"
    focus: true
    // A hidden item keeps the focus, and would go on taking keys.
    enabled: visible
    active: model.composition !== null
    sourceComponent: ComposerArea { composition: model.composition }

    ComposerState { id: model; context: composer.context }
}
