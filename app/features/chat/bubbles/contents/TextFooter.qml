import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.Theme

// The line under a text. It lies on the conversation's background, so it follows the theme and not the bubble.
MessageMeta {
    showsEdited: true
    statusFirst: true
    color: Theme.dark ? BubbleStyle.footerMetaOnDark : BubbleStyle.footerMeta
}
