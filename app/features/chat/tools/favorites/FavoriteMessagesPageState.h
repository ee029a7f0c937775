#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "features/chat/tools/favorites/FavoriteRow.h"

namespace jorvex {

class FavoriteMessageService;

/// The messages that the user saved as favourites on this device: each opens in the conversation's own
/// viewers, or is copied, and can be removed.
class FavoriteMessagesPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    FavoriteMessagesPageState();

    ListModelBase* rows() { return &rows_; }
    QString title() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void open(const QString& key);
    /// Asks first; a swipe removes at once.
    Q_INVOKABLE void askToRemove(const QString& key) { confirmRemove(key); }
    Q_INVOKABLE void remove(const QString& key);

private:
    void start() override { reload(); }
    std::optional<FavoriteMessageEntry> entry(const QString& key) const;
    void publish();
    Task<> confirmRemove(QString key);

    FavoriteMessageService& favorites_;
    QList<FavoriteMessageEntry> entries_;
    ListModel<FavoriteRow> rows_{&FavoriteRow::key, this};
};

} // namespace jorvex
