#pragma once

#include "core/router/PageState.h"
#include "core/services/moments/MomentService.h"
#include "core/state/Family.h"
#include "core/state/Fetched.h"

namespace jorvex {

/// One user's cover as one signed-in user sees it, shared by every view that shows it. The key holds the
/// viewer, so that a cover fetched for one account is never shown to another.
using TimelineCoverEntry = Fetched<std::optional<TimelineCover>>;
extern const Family<TimelineCoverEntry> timelineCoverProvider;
/// Makes every cover that is shown fetch again.
void dropTimelineCovers();
/// Makes the user's cover, as the signed-in user sees it, fetch again where it is shown.
void dropTimelineCover(const QString& userId);

/// The picture at the top of a timeline: the signed-in user's own, which they can change or reset, or
/// another user's.
class UserCoverState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// Empty for the signed-in user's own cover.
    Q_PROPERTY(QString userId MEMBER userId_ NOTIFY userIdChanged)
    /// The picture's reference, or nothing for the default cover.
    Q_PROPERTY(QVariant picture READ picture NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit UserCoverState(QObject* parent = nullptr);

    QVariant picture() const;
    bool editable() const { return !viewer_.isEmpty() && userId_.isEmpty(); }
    bool failed() const { return entry_ && entry_->hasFailed(); }
    QString label() const;

    /// Retries a cover that failed, or else changes the own cover.
    Q_INVOKABLE void activate();

signals:
    void userIdChanged();

protected:
    void start() override;

private:
    void watch();
    Task<> edit(QString viewer, qint64 version, bool hasPicture);
    Task<> changeCover(QString viewer, qint64 version, bool hasPicture);
    /// Shows the new picture, or the default cover when there is none, and yields whether it is confirmed.
    static Task<bool> confirmPreview(QByteArray picture);
    bool active(const QString& viewer) const;

    QString userId_;
    QString viewer_;
    Lease<TimelineCoverEntry> entry_;
    QMetaObject::Connection entryConnection_;
    bool watching_ = false;
    bool reloading_ = false;
    bool busy_ = false;
};

/// The picture as a PNG at most 1280 pixels wide; it is never made larger. Empty when it does not decode.
QByteArray boundedCover(const QByteArray& bytes);

} // namespace jorvex
