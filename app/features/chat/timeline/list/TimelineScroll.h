#pragma once

#include "features/chat/context/ConversationContext.h"
#include "features/chat/timeline/list/AnchoredList.h"
#include "features/chat/timeline/list/TimelineRules.h"

namespace jorvex {

/// What follows from where the list stands: older pages, the count of what arrived while the user reads
/// history, and the jump to one message.
class TimelineScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is a part of MessageTimelineState")
    Q_PROPERTY(bool isAway READ isAway NOTIFY arrivalsChanged)
    Q_PROPERTY(int arrivals READ arrivals NOTIFY arrivalsChanged)
    Q_PROPERTY(QString highlightedId READ highlightedId NOTIFY highlightChanged)

public:
    TimelineScroll(ConversationContext& context, AnchoredList& list);

    bool isAway() const { return anchor_.has_value(); }
    int arrivals() const { return arrivals_; }
    const QString& highlightedId() const { return highlightedId_; }

signals:
    void arrivalsChanged();
    void highlightChanged();

private:
    void follow();
    void countArrivals();
    Task<> loadOlder();
    void tellOlderToCome();
    Task<> jumpTo(QString messageId);
    void highlight(const QString& messageId);

    MessageListNotifier& messages_;
    AnchoredList& list_;
    std::optional<HistoryAnchor> anchor_;
    int arrivals_ = 0;
    SingleFlight<> olderPage_;
    /// Set by a page that brought nothing, so that a failing server is not asked on every frame.
    Timer pause_;
    Generation jumps_;
    QString highlightedId_;
    Timer highlightEnd_;
};

} // namespace jorvex
