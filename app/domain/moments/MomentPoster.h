#pragma once

#include "domain/moments/MomentNotifier.h"

namespace jorvex {

class UploadService;

/// What the composer hands over: local files, the text as typed and the chosen topics.
struct MomentPostInput {
    QString text;
    QStringList images;
    QString video;
    QStringList topics;
    MomentVisibility visibility = MomentVisibility::contacts;

    bool operator==(const MomentPostInput&) const = default;
};

/// Posts a moment as a task of the account, so that it finishes when the composer closes. Pictures go up one
/// after another, in order; one that went up is not sent again when a later step fails and the user tries
/// again. The post carries one request id for all its tries, and a try whose answer was lost is reported as
/// not confirmed, so a retry cannot make a second copy. A post changed after such a try is a new request.
class MomentPoster : public QObject {
    Q_OBJECT

public:
    enum class Stage { idle, uploading, publishing };

    MomentPoster(MomentNotifier& moments, UploadService& uploads, ApiClient& api);

    Stage stage() const { return stage_; }
    bool isBusy() const { return stage_ != Stage::idle; }
    /// What the composer's status row says while the post is under way.
    QString statusText() const;

    /// One try; a second call while one runs is refused. After `done` or a refusal the next post is new.
    Task<MomentWrite> post(MomentPostInput input);

    /// The topics that a post sends: the chosen ones, then every hashtag of the text, in order.
    static QStringList topicsOf(const MomentPostInput& input);

signals:
    void changed();

private:
    struct Pending {
        QString requestId;
        /// What went to the server under the request id.
        std::optional<MomentPostInput> sent;
        /// By local path: the address that the server gave the file.
        QMap<QString, QString> uploaded;
        std::optional<QString> cover;
    };

    /// What an upload is busy with.
    enum class Step { images, thumbnail, video };

    Task<std::optional<MomentDraft>> upload(MomentPostInput input);
    void setStage(Stage stage, int done = 0, int total = 0);
    void setStep(Step step);

    MomentNotifier& moments_;
    UploadService& uploads_;
    ApiClient& api_;
    Pending pending_;
    Stage stage_ = Stage::idle;
    Step step_ = Step::images;
    int uploadedCount_ = 0;
    int uploadTotal_ = 0;
};

extern const Provider<MomentPoster> momentPosterProvider;

} // namespace jorvex
