#pragma once

#include "core/router/PageState.h"
#include "features/chat/tools/assistant/AssistantAttachment.h"

namespace jorvex {

/// A picture or a video of the file assistant, which only an authorised download can show: the file that it
/// was sent from when it is on this device, else a private copy fetched when the view asks and deleted when
/// the view goes. A video's tile keeps only a frame, and lets go of its copy as soon as it has one.
class AssistantMediaState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId_ NOTIFY changed)
    Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
    Q_PROPERTY(double size MEMBER size_ NOTIFY changed)
    /// The address of the file that it was sent from, when that is on this device.
    Q_PROPERTY(QString localFile MEMBER localFile_ NOTIFY changed)
    /// Only a video's frame is wanted, as a tile shows it.
    Q_PROPERTY(bool frameOnly MEMBER frameOnly_ NOTIFY changed)
    /// The account that the file assistant belongs to; another one sees nothing.
    Q_PROPERTY(QString accountId MEMBER accountId_ NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    /// A picture for Picture's source: the image, or a video's frame.
    Q_PROPERTY(QVariant picture READ picture NOTIFY changed)
    /// The local file, once it is there.
    Q_PROPERTY(QString file READ file NOTIFY changed)
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)
    /// It cannot be shown here at all: not a picture or a video, or of another account.
    Q_PROPERTY(bool unavailable READ isUnavailable NOTIFY changed)
    /// From 0 to 1, or below 0 while the amount is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    ~AssistantMediaState() override;

    bool isVideo() const;
    QVariant picture() const { return picture_; }
    QString file() const { return file_; }
    bool isFailed() const { return failed_; }
    bool isUnavailable() const;
    double progress() const { return progress_; }

private:
    void start() override { load(); }
    Task<> load();
    Task<> takeFrame(QString source);
    FileAssistantItem item() const;

    QString itemId_;
    QString name_;
    double size_ = 0;
    QString localFile_;
    bool frameOnly_ = false;
    QString accountId_;

    CancelToken cancel_;
    AssistantAttachment attachment_;
    QVariant picture_;
    QString file_;
    bool failed_ = false;
    double progress_ = -1;
};

} // namespace jorvex
