#pragma once

#include "core/router/PageState.h"
#include "core/services/api/ChatRecords.h"

namespace jorvex {

/// What one conversation has shared (photos and videos, links, files, voice messages): the counts, read
/// once the conversation is known, and the list of each kind. A person's profile gives it the private chat,
/// a group's or channel's profile the room itself.
class SharedContentState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// Empty while the conversation is unknown; the counts then stay 0.
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY changed)
    /// {"media", "link", "file", "voice"}: 0 while unknown or when the counts could not be read.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY changed)
    /// A channel's lists have a wording of their own.
    Q_PROPERTY(bool channel MEMBER channel_ NOTIFY changed)

public:
    const QString& chatId() const { return chatId_; }
    void setChatId(const QString& chatId);
    QVariantMap counts() const;

    /// Opens the list of one kind above the page.
    Q_INVOKABLE void open(const QString& kind);

protected:
    void start() override;

private:
    Task<> load();

    QString chatId_;
    bool started_ = false;
    bool channel_ = false;
    std::optional<ChatMediaCounts> counts_;
};

/// The text-table key of a kind's title ("media", "link", "file" or "voice").
QString sharedContentTitleKey(const QString& kind);

} // namespace jorvex
