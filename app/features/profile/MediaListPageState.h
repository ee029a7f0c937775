#pragma once

#include "core/router/PageState.h"
#include "core/services/api/ChatRecords.h"

namespace jorvex {

/// "5:07": minutes, then whole seconds to two digits, of a duration in milliseconds as messages carry it
/// for voice and video alike.
QString mediaDuration(qint64 milliseconds);
/// "HH:mm" today, "MM-dd" this year, else "yyyy-MM-dd".
QString mediaDate(const QDateTime& time, const QDateTime& now);
/// The icon of a file by its extension.
QString mediaFileIcon(const QString& name);

/// One kind of what a private chat has shared ("media", "link", "file" or "voice"), a page at a time.
class MediaListPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,kind,channel")
    QML_ELEMENT
    /// Of {"id", "type", "picture", "url", "title", "subtitle", "icon", "duration"}; a link message gives one
    /// row per link.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)
    /// Why the first page could not be read; empty otherwise.
    Q_PROPERTY(QString error MEMBER error_ NOTIFY changed)
    Q_PROPERTY(bool hasMore MEMBER hasMore_ NOTIFY changed)
    /// This list's voice message while it plays.
    Q_PROPERTY(QString playingId READ playingId NOTIFY voiceChanged)
    /// This list's voice message while it loads, plays or is paused.
    Q_PROPERTY(QString currentId READ currentId NOTIFY voiceChanged)
    /// The voice player's preferred output.
    Q_PROPERTY(bool earpiece READ earpiece NOTIFY voiceChanged)

public:
    ~MediaListPageState() override;

    QVariantList rows() const;
    QString playingId() const;
    QString currentId() const;
    bool earpiece() const;

    Q_INVOKABLE void retry() { loadPage(1); }
    /// Once the first page is in: an empty list is at its end before anything has arrived.
    Q_INVOKABLE void loadMore()
    {
        if (page_ > 0)
            loadPage(page_ + 1);
    }
    Q_INVOKABLE void open(int index);
    /// Switches the voice output between speaker and earpiece, from the row of the message that plays.
    Q_INVOKABLE void toggleRoute(int index);

signals:
    void voiceChanged();

protected:
    void start() override;

private:
    Task<> loadPage(int page);
    Task<> playVoice(ChatMediaItem item);
    void followPlayer();
    QString ownerId() const { return "user-media-" + QString::number(quintptr(this)); }

    QList<ChatMediaItem> items_;
    int page_ = 0;
    bool loading_ = true;
    QString error_;
    bool hasMore_ = true;
    /// What the rows last showed of the player: the current message, whether it plays, and the route.
    std::tuple<QString, bool, bool> shownVoice_;
};

} // namespace jorvex
