#pragma once

#include "core/router/PageState.h"
#include "domain/moments/MomentPoster.h"
#include "features/moments/MomentNavigation.h"

#include <QQuickItem>

namespace jorvex {

/// The composer: a text, up to nine pictures or one video, topics and an audience. Posting is the account's
/// task, so the post finishes also when the page closes; the page keeps the draft until the post is made.
class MomentPublishPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "embedded,kind")
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
    Q_PROPERTY(QStringList images READ images NOTIFY changed)
    Q_PROPERTY(QString video READ video NOTIFY changed)
    Q_PROPERTY(QVariant videoCover READ videoCover NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QString visibilityLabel READ visibilityLabel NOTIFY changed)
    Q_PROPERTY(QString visibilityIcon READ visibilityIcon NOTIFY changed)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(bool publishing READ publishing NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /// 0 until the server said, 1 when posts wait for review, 2 when they show at once.
    Q_PROPERTY(int review READ review NOTIFY changed)
    Q_PROPERTY(QString authorName READ authorName CONSTANT)
    /// "photos" or "video" for a page that takes only that, empty for the shell's composer that takes both.
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString authorAvatar READ authorAvatar CONSTANT)

public:
    static constexpr int pictureLimit = 9;

    explicit MomentPublishPageState(QObject* parent = nullptr);

    QStringList images() const { return input_.images; }
    QString video() const { return input_.video; }
    QVariant videoCover() const;
    QStringList topics() const { return input_.topics; }
    QString visibilityLabel() const { return momentVisibilityLabel(input_.visibility); }
    QString visibilityIcon() const;
    bool canPublish() const;
    /// From the tap on Post, while the server is asked whether posting is open, until the post ends.
    bool publishing() const { return checking_ || poster_.isBusy(); }
    bool uploading() const { return poster_.stage() == MomentPoster::Stage::uploading; }
    QString statusText() const { return poster_.statusText(); }
    int review() const { return review_; }
    QString authorName() const { return authorName_; }
    QString kind() const { return kind_; }
    QString authorAvatar() const { return authorAvatar_; }

    Q_INVOKABLE void pickImages() { pickMedia(false); }
    Q_INVOKABLE void pickVideo() { pickMedia(true); }
    Q_INVOKABLE void removeImage(int index);
    Q_INVOKABLE void removeVideo();
    Q_INVOKABLE void removeTopic(int index);
    Q_INVOKABLE void chooseTopic();
    Q_INVOKABLE void chooseVisibility();
    /// A contact's public name, written into the editor at its caret; nobody is told.
    Q_INVOKABLE void mention(QQuickItem* editor)
    {
        if (!publishing())
            askMention(editor);
    }
    Q_INVOKABLE void publish();
    /// The emoji panel, writing into the editor at its caret.
    Q_INVOKABLE void openEmoji(QQuickItem* editor) { openEmojiPanel(editor); }
    Q_INVOKABLE void leave();

    /// What a typed topic becomes: without any "#", trimmed.
    static QString cleanTopic(const QString& typed);

protected:
    void start() override;

private:
    Task<> loadReviewSetting();
    Task<> pickMedia(bool video);
    Task<> makeCover(QString path);
    Task<> askTopic();
    Task<> askVisibility();
    Task<> askMention(QPointer<QQuickItem> editor);
    Task<> post();
    void addTopic(const QString& topic);

    MomentPoster& poster_;
    MomentPostInput input_;
    QString text_;
    QByteArray cover_;
    int review_ = 0;
    bool checking_ = false;
    bool embedded_ = false;
    QString kind_;
    QString authorName_;
    QString authorAvatar_;
};

} // namespace jorvex
