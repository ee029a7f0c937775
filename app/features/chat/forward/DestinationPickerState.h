#pragma once

#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "features/chat/forward/MediaForward.h"

namespace jorvex {

/// Keeps out of the sheet the chats that could not take what is sent, and says when that may have changed.
class CandidateScreen : public QObject {
    Q_OBJECT

public:
    virtual bool admits(const ChatItem& chat) const = 0;

signals:
    void changed();
};

/// What the sheet of chats offers, and what it asks before it takes a choice.
struct DestinationRequest {
    enum class Verdict { take, keepAsking, giveUp };

    QString title;
    /// Asked again whenever the forward targets change.
    std::function<QList<ChatItem>()> candidates;
    /// Narrows the candidates further; all of them are offered without it.
    QPointer<CandidateScreen> screen;
    std::function<QString(const ChatItem&)> nameOf = mediaForwardChatName;
    /// Runs while the sheet is still open. Without it every choice is taken.
    std::function<Task<Verdict>(const ChatItem&)> review;
    /// What the sheet closes with for the chat taken; the chat itself unless given.
    std::function<QVariant(const ChatItem&)> answer;
};

Task<std::optional<ChatItem>> pickDestination(DestinationRequest request);

class DestinationPickerState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "request")
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY changed)
    /// The candidates that pass the filter, under the names that they are shown by.
    Q_PROPERTY(jorvex::ListModelBase* chats READ chats CONSTANT)

public:
    using PageState::PageState;

    QString title() const { return request_.title; }
    bool hasCandidates() const { return !candidates_.isEmpty(); }
    ListModelBase* chats() { return &shown_; }

    Q_INVOKABLE void filter(const QString& text);
    Q_INVOKABLE void choose(const QString& chatId);

private:
    void start() override;
    void refresh();
    Task<> review(ChatItem chat);

    DestinationRequest request_;
    QList<ChatItem> candidates_;
    QString filter_;
    ListModel<ChatItem> shown_{&ChatItem::id, this};
    SingleFlight<> reviewing_;
};

} // namespace jorvex
