import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame

// The picture of a bubble, in the bubble's corners.
ChatMediaThumbnail {
    required property BubbleInputs bubble

    preview: ChatMedia.preview(bubble.message)
    mediaWidth: bubble.message.mediaWidth
    mediaHeight: bubble.message.mediaHeight
    cache: !bubble.message.burnAfterRead
    owner: bubble.message.key
    // The user's own picture does not blink when it gets its server address.
    retainsOwnPicture: bubble.isOutgoing
    topLeftRadius: bubble.topLeftRadius
    topRightRadius: bubble.topRightRadius
    bottomLeftRadius: bubble.bottomLeftRadius
    bottomRightRadius: bubble.bottomRightRadius
}
