#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "core/state/Family.h"
#include "domain/chat/messages/MessageListNotifier.h"

#include <QDateTime>

namespace jorvex {

/// The day above the announcements of that day: "Today", "Yesterday", "3/7" within the year, else
/// "2023/03/07" or "2023年3月7日".
QString announcementDay(const QDateTime& time, const QDateTime& now, AppLanguage language);
/// How long ago an announcement came: "Just now", "5m ago", "23h ago", "6d ago", from a week on "03/07
/// 09:30".
QString announcementAge(const QDateTime& time, const QDateTime& now, AppLanguage language);

/// The read-only feed of the service's official announcement channel: its messages, oldest at the top, which
/// the user reads and copies. It is the page at "/channel/:channelId".
class OfficialAnnouncementPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "channelId,name")
    QML_ELEMENT
    /// Newest first, as the conversation holds them.
    Q_PROPERTY(jorvex::ListModelBase* announcements READ announcements NOTIFY changed)

public:
    ListModelBase* announcements() const { return messages_ ? &(*messages_)->model() : nullptr; }

    /// The language is the view's, so that a binding follows it.
    Q_INVOKABLE QString dayOf(const QDateTime& time, int language) const;
    Q_INVOKABLE QString ageOf(const QDateTime& time, int language) const;
    Q_INVOKABLE void copy(const QString& text) { copyTask(text); }
    Q_INVOKABLE void about() { aboutTask(); }

    Task<> copyTask(QString text);
    Task<> aboutTask();

private:
    void start() override;

    std::optional<Lease<MessageListNotifier>> messages_;
};

} // namespace jorvex
