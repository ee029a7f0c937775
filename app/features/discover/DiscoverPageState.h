#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "features/discover/DiscoverEntries.h"

namespace jorvex {

/// The discover tab: the operator's links, each opened in the system browser.
class DiscoverPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* entries READ entries CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    ListModelBase* entries() { return &rows_; }
    bool loading() const { return source_.isLoading(); }
    bool refreshing() const { return source_.isRefreshing(); }
    bool failed() const { return source_.hasFailed(); }

    Q_INVOKABLE void refresh() { source_.refresh(); }
    /// Hands an https address to the browser; anything else is refused with a message.
    Q_INVOKABLE void open(const QString& id);

private:
    void start() override;
    void publish();

    DiscoverEntries& source_ = discoverEntriesProvider();
    ListModel<DiscoverEntry> rows_{&DiscoverEntry::id, this};
};

} // namespace jorvex
