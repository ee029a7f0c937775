import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// Posts found by a word or a topic: the suggestions while the field is empty, then the results as cards.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "MomentSearchPage"
    color: Theme.background
    Component.onCompleted: query.forceActiveFocus()

    MomentSearchPageState { id: finder }

    Item {
        id: bar
        width: parent.width
        height: 46

        IconButton {
            id: back
            objectName: "back"
            x: Theme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            tip: Texts.get("back")
            onClicked: finder.leave()
        }
        SearchField {
            id: query
            objectName: "momentSearchField"
            anchors { left: back.right; right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            placeholderText: Texts.pick("搜索动态、话题...", "搜尋動態、話題...", "Search moments or topics...")
            onTextEdited: finder.changeQuery(text)
            onAccepted: finder.search(text)
            trailing: IconButton {
                objectName: "momentSearchGo"
                width: 26
                height: 26
                visible: query.length > 0
                iconName: "search"
                iconSize: Theme.fontSubtitle
                iconColor: Theme.secondaryText
                tip: Texts.get("search")
                onClicked: finder.search(query.text)
            }
        }
    }
    ScrollColumn {
        objectName: "momentSearchSuggestions"
        anchors { fill: parent; topMargin: bar.height }
        visible: !finder.searched
        horizontalPadding: 20
        verticalPadding: 20
        spacing: Theme.spaceM

        Heading { iconName: "local_fire_department"; tone: Theme.warning; text: Texts.pick("热门搜索", "熱門搜尋", "Trending Searches") }
        Flow {
            width: parent.width
            spacing: 10

            Repeater {
                model: finder.trending

                Chip {
                    required property string modelData
                    text: "#" + modelData
                    onClicked: {
                        query.text = modelData;
                        finder.search(modelData);
                    }
                }
            }
        }
        Heading { iconName: "history"; tone: Theme.secondaryText; text: Texts.pick("搜索历史", "搜尋歷史", "Search History") }
        // The page keeps no searches: this line stands even after several.
        CenteredLabel {
            width: parent.width
            text: Texts.pick("暂无搜索历史", "暫無搜尋歷史", "No search history")
            color: Theme.secondaryText
        }
    }
    AsyncList {
        id: list
        objectName: "momentSearchResults"
        anchors { fill: parent; topMargin: bar.height }
        visible: finder.searched
        source: finder.results
        emptyIcon: "search_off"
        emptyTitle: Texts.pick("未找到相关动态", "未找到相關動態", "No matching moments found")
        emptyMessage: Texts.pick("换个关键词试试吧", "換個關鍵詞試試吧", "Try a different keyword")
        onRetry: finder.search(query.text)
        header: Item { width: 1; height: Theme.spaceS }
        footer: Item { width: 1; height: 32 }
        delegate: MomentTile {
            required property moment row
            width: list.width
            moment: row
            shareAction: Component { MomentShareButton { moment: row } }
            onOpened: finder.open(row.id, false)
            onCommentRequested: finder.open(row.id, true)
            onLikeRequested: finder.like(row.id)
            onAuthorOpened: finder.openAuthor(row.id)
            onMediaOpened: index => row.isVideo ? Viewers.showVideo(row.mediaUrls[0], row.videoThumbnail)
                                                : Viewers.showPhotos(row.mediaUrls, index)
        }
    }

    component Heading: Row {
        property alias text: title.text
        property alias iconName: icon.name
        property alias tone: icon.color

        spacing: Theme.spaceS

        Icon { id: icon; anchors.verticalCenter: parent.verticalCenter; size: Theme.fontSubtitle }
        Label { id: title; anchors.verticalCenter: parent.verticalCenter; weight: Font.DemiBold }
    }
    component Chip: Pressable {
        id: chip

        implicitWidth: label.implicitWidth + 2 * Theme.spaceL
        implicitHeight: label.implicitHeight + Theme.spaceM
        radius: 20
        color: Theme.field

        Label { id: label; anchors.centerIn: parent; text: chip.text; size: Theme.fontBody }
    }
}
