#pragma once

#include "core/services/api/ChatService.h"
#include "core/state/ListModel.h"
#include "core/utils/Text.h"

#include <QObject>

namespace jorvex {

/// An announcement as its card shows it. A long text shows its head on the card and the whole on demand,
/// so that a card of 100,000 characters lays out as fast as a short one.
struct AnnouncementRow {
    Q_GADGET
    QML_VALUE_TYPE(announcementRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString head MEMBER head CONSTANT)
    Q_PROPERTY(bool clipped READ clipped CONSTANT)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)

public:
    /// Characters that a card shows before it offers the whole text.
    static constexpr int cardLength = 1500;

    QString id;
    QString content;
    QString head;
    QString author;
    QString avatar;
    /// "yyyy-MM-dd HH:mm", local time.
    QString time;

    bool clipped() const { return head.size() < content.size(); }
    bool operator==(const AnnouncementRow&) const = default;
};

/// The row of an announcement; a missing or blank author is "Admin".
AnnouncementRow announcementRow(const AnnouncementItem& item);

/// A group's announcements, 20 at a time in the server's order. One request runs at once: asking for the
/// next page meanwhile is dropped, and a refresh asked meanwhile runs as soon as that request ends, so a
/// change is never missed. A next page that failed waits for retry(); it is not asked again by itself.
class AnnouncementFeed : public QObject {
    Q_OBJECT

public:
    static constexpr int pageSize = 20;

    AnnouncementFeed(QString chatId, ChatService& chats, QObject* parent);

    ListModel<AnnouncementRow>& rows() { return rows_; }
    bool hasMore() const { return hasMore_; }
    /// The last page that was asked for failed; the end row offers a retry instead of loading.
    bool pageFailed() const { return pageFailed_; }
    bool isFetching() const { return fetching_; }

    /// From the first page again; the old rows stay until it arrives.
    Task<> refresh() { return load(true); }
    /// The next page, when there is one, nothing failed and no request runs.
    Task<> loadMore();
    /// The failed request once more.
    Task<> retry();

signals:
    void changed();

private:
    Task<> load(bool fresh);

    QString chatId_;
    ChatService& chats_;
    ListModel<AnnouncementRow> rows_{&AnnouncementRow::id};
    int page_ = 1;
    bool hasMore_ = true;
    bool fetching_ = false;
    bool pageFailed_ = false;
    bool refreshWanted_ = false;
};

} // namespace jorvex
