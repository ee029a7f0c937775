import QtQuick
import Jorvex.Bulletins
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views
import Jorvex.Window

PageScaffold {
    id: page

    required property bulletinRow bulletin

    title: Texts.pick("公告详情", "公告詳情", "Announcement details")
    color: Theme.surface

    WindowMediaPreview {}
    ScrollColumn {
        anchors.fill: parent
        horizontalPadding: Theme.spaceXxl
        verticalPadding: Theme.spaceXxl
        maxContentWidth: 720
        spacing: Theme.spaceM

        SelectableText { width: parent.width; source: page.bulletin.title; linked: false; size: Theme.fontHeadline; font.weight: Font.DemiBold }
        Label { width: parent.width; visible: text !== ""; text: page.bulletin.summary; color: Theme.secondaryText; wrapMode: Text.Wrap }
        Label { visible: text !== ""; text: page.bulletin.date; size: Theme.fontSmall; color: Theme.secondaryText }
        BulletinBody { topPadding: Theme.spaceS; content: page.bulletin.content; images: page.bulletin.images; link: page.bulletin.link }
    }
}
