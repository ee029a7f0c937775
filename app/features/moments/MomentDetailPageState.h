#pragma once

#include "core/router/PageState.h"
#include "core/services/socket/RefreshTriggers.h"
#include "domain/moments/MomentNotifier.h"
#include "features/moments/MomentNavigation.h"

#include <QQuickItem>

namespace jorvex {

/// One post in full with its comments: it likes, comments and carries out the post's menu through the one
/// moments state, follows the feed's copy of the post while there is one, and lists the comments told live.
/// A copy that it was given or read itself later than the feed's takes the feed's place, so the page shows
/// the fresher counts.
class MomentDetailPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "momentId,moment,focusComment,embedded")
    Q_PROPERTY(jorvex::Moment moment READ moment NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    /// The post's whole text, a few lines to a piece, so that a long one lays out as fast as a short one.
    Q_PROPERTY(QStringList textPieces READ textPieces NOTIFY changed)
    Q_PROPERTY(QString failure MEMBER failure_ NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* comments READ comments CONSTANT)
    Q_PROPERTY(QString draft MEMBER draft_ NOTIFY changed)
    Q_PROPERTY(bool sending MEMBER sending_ NOTIFY changed)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY changed)

public:
    explicit MomentDetailPageState(QObject* parent = nullptr);

    Moment moment() const;
    QStringList textPieces() const;
    bool loaded() const { return own_.has_value(); }
    ListModelBase* comments() { return &comments_; }
    bool isOwner() const { return loaded() && moment().userId == ownId_; }

    /// The post again, after it failed to load, and its comments if they failed too.
    Q_INVOKABLE void retry()
    {
        load();
        retryComments();
    }
    /// The comments again, after they failed to load.
    Q_INVOKABLE void retryComments()
    {
        if (!comments_.error().isEmpty())
            loadComments();
    }
    Q_INVOKABLE void like() { toggleLike(); }
    Q_INVOKABLE void send() { sendComment(); }
    Q_INVOKABLE void openAuthor(const QString& userId, const QString& name, const QString& avatar);
    Q_INVOKABLE void openMenu() { runMenu(); }
    /// The same menu at the pointer, as the shell's right-hand panel shows it.
    Q_INVOKABLE void openMenuAt(QPointF pointer, QSizeF window) { runMenuAt(pointer, window); }
    Q_INVOKABLE void leave();
    Q_INVOKABLE void openEmoji(QQuickItem* editor) { openEmojiPanel(editor); }

protected:
    void start() override;

private:
    Task<> load();
    Task<> loadComments();
    /// The comments, and the post too when asked, as the server has them now.
    Task<> readAll(bool withPost);
    /// A comment written just now, here or by someone else, in the list's order.
    void list(const MomentComment& comment);
    Task<> toggleLike();
    Task<> sendComment();
    Task<> runMenu();
    Task<> runMenuAt(QPointF pointer, QSizeF window);
    Task<> carryOut(QString action);

    MomentNotifier& notifier_;
    QString momentId_;
    std::optional<Moment> own_;
    ListModel<MomentComment> comments_{&MomentComment::id, this};
    /// Comments written while the list loads, for the answer to take in.
    QList<MomentComment> lateComments_;
    QString failure_;
    QString draft_;
    bool sending_ = false;
    bool liking_ = false;
    bool embedded_ = false;
    QString ownId_;
    /// The request id of a comment whose answer was lost, and its text.
    std::pair<QString, QString> unconfirmed_;
    Generation commentLoads_;
    RefreshTriggers catchUps_{[this] { readAll(!notifier_.find(momentId_)); }};
};

} // namespace jorvex
