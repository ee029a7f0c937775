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
        horizontalPadding: 20
        verticalPadding: 20
        maxContentWidth: 720
        spacing: 8

        SelectableText { width: parent.width; source: page.bulletin.title; linked: false; size: 22; font.weight: Font.DemiBold }
        Label { width: parent.width; visible: text !== ""; text: page.bulletin.summary; color: Theme.secondaryText; wrapMode: Text.Wrap }
        Label { visible: text !== ""; text: page.bulletin.date; size: 12; color: Theme.secondaryText }
        BulletinBody { topPadding: 6; content: page.bulletin.content; images: page.bulletin.images; link: page.bulletin.link }
    }
}
