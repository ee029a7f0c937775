#pragma once

#include "core/async/Task.h"
#include "core/state/ListModel.h"
#include "features/chat/composer/drafts/PendingImage.h"

namespace jorvex {

class ConversationContext;
class FileChooser;
class SystemSettingsService;

/// The attachments that wait in the composer, and the ways in which they get there: dropped, picked or
/// pasted. Nothing here sends.
class AttachmentIntake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")
    Q_PROPERTY(jorvex::ListModelBase* drafts READ model CONSTANT)

public:
    AttachmentIntake(ConversationContext& context, SystemSettingsService& settings, FileChooser& chooser);

    ListModelBase* model() { return &drafts_; }
    bool isEmpty() const { return drafts_.count() == 0; }
    void add(const QList<PendingImage>& drafts);
    Q_INVOKABLE void remove(const QString& key) { drafts_.erase(key); }
    QList<PendingImage> takeAll();

    Q_INVOKABLE void pickFromGallery();
    Q_INVOKABLE void pickFile() { pick({}); }
    /// Adds the files that may be sent, together, and says why for each that may not.
    Task<> addFiles(QStringList paths);
    /// Adds the clipboard's picture. Yields false when it holds none, so that its text may be pasted.
    Task<bool> pasteImage();

private:
    Task<> pick(QStringList extensions);

    ConversationContext& context_;
    SystemSettingsService& settings_;
    FileChooser& chooser_;
    ListModel<PendingImage> drafts_{&PendingImage::key};
};

} // namespace jorvex
