#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "core/services/api/ChatRecords.h"
#include "core/state/ListModel.h"

#include <QDateTime>

namespace jorvex {

/// How long ago somebody asked: "Just now", "5 min ago", "2 hr ago", "3 days ago", later "3/7" or "3月7日".
QString joinRequestAge(const QDateTime& time, const QDateTime& now, AppLanguage language);

/// The count after a menu entry: "（3）", "（99+）" above 99, nothing for none; full-width in every language.
QString pendingCountText(int count);

/// A request as the review page shows it.
struct JoinRequestRow {
    Q_GADGET
    QML_VALUE_TYPE(joinRequestRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)

public:
    QString id;
    QString name;
    QString username;
    QString avatar;
    QDateTime createdAt;

    bool operator==(const JoinRequestRow&) const = default;
};

/// The pending requests to join a group, or to subscribe to a channel, which its owner and admins approve or
/// reject one by one. Arguments: "chatId", and "channel" for a channel's wording.
class JoinRequestsPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,channel")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* requests READ requests CONSTANT)

public:
    ListModel<JoinRequestRow>* requests() { return &requests_; }

    Q_INVOKABLE void reload() { load(); }
    Q_INVOKABLE void review(const QString& requestId, bool approve) { reviewTask(requestId, approve); }
    Q_INVOKABLE QString ageOf(const QDateTime& time, int language) const;

    Task<> load();
    Task<> reviewTask(QString requestId, bool approve);

private:
    void start() override { load(); }

    ListModel<JoinRequestRow> requests_{&JoinRequestRow::id};
};

/// How many wait for review, as the badge beside the entry to the review page shows it. It asks again on
/// refresh(); a failure counts as none.
class JoinRequestCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Counts belong to page states")
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    JoinRequestCount(QString chatId, QObject* parent) : QObject(parent), chatId_(std::move(chatId)) {}

    int count() const { return count_; }
    void refresh() { ask(); }
    /// Asks again, and ends once the count is in.
    Task<> ask();

signals:
    void changed();

private:
    QString chatId_;
    int count_ = 0;
};

} // namespace jorvex
