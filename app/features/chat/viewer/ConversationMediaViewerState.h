#pragma once

#include "core/router/PageState.h"
#include "core/services/media/MediaReference.h"
#include "domain/chat/list/ChatItem.h"
#include "features/chat/viewer/MediaTrail.h"

namespace jorvex {

/// The viewer of a conversation's pictures and videos. Argument: the "message" on which it opens.
class ConversationMediaViewerState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "message")
    QML_ELEMENT
    Q_PROPERTY(jorvex::MessageItem current READ current NOTIFY changed)
    /// Changes exactly when other media must be shown; empty when the current item is gone.
    Q_PROPERTY(QString mediaKey READ mediaKey NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(bool pages READ pages NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    MessageItem current() const { return trail_ ? trail_->current() : MessageItem(); }
    QString mediaKey() const;
    QString caption() const;
    bool pages() const { return trail_ && (trail_->index() >= 0 || trail_->isAnchored()); }
    bool isBusy() const { return trail_ && trail_->isBusy(); }

    Q_INVOKABLE void step(int delta);
    Q_INVOKABLE void showActions() { openMediaActions(); }

signals:
    /// The user chose to save the current item, which the view of that item does.
    void saveRequested();

private:
    void start() override;
    void warmNeighbours();
    bool canForward() const { return trail_->index() >= 0 && canForwardPreviewMedia(trail_->current()); }
    Task<> openMediaActions();
    Task<> runChosenAction();
    Task<> addToEmoji();
    Task<> forwardTo(ChatItem target);

    std::optional<MediaTrail> trail_;
    QList<MediaReference> warmed_;
    bool actionsOpen_ = false;
};

} // namespace jorvex
