/*
 * Declares the bulletin list page's state and the row type that it shares with the detail page.
 * Data arrives through the signal of bulletins_, which rebuilds rows_; loadMore and refresh only
 * start requests and take no rows from them directly.
 */
#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/summaries/BulletinController.h"

namespace jorvex {

/// A bulletin as its card and its page show it.
struct BulletinRow {
    Q_GADGET
    QML_VALUE_TYPE(bulletinRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
    Q_PROPERTY(QStringList images MEMBER images CONSTANT)

public:
    // The key of a row in rows_. It is not declared as a property, so QML cannot read it.
    QString id;
    QString title;
    QString date;
    QString summary;
    QString content;
    QString link;
    QStringList images;

    bool operator==(const BulletinRow&) const = default;
};

/// Every bulletin, newest first. Showing them marks them read.
class BulletinHistoryState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)

public:
    ListModelBase* rows() { return &rows_; }
    bool hasMore() const { return bulletins_.inbox().more; }

    // Goes through awaitPage as refresh does, so both set busy_ and report a failure in the same
    // way.
    Q_INVOKABLE void loadMore() { awaitPage(bulletins_.older()); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(const jorvex::BulletinRow& row);

private:
    void start() override;
    void list();
    Task<> awaitPage(Task<bool> request);
    Task<> markRead();

    BulletinController& bulletins_ = bulletinProvider();
    ListModel<BulletinRow> rows_{&BulletinRow::id};
    /// The newest bulletin for which a read request was made.
    std::optional<qint64> readRequestedId_;
    // True from the start of a page request until its answer; marking as read does not set it.
    bool busy_ = false;
};

} // namespace jorvex
