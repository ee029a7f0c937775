#pragma once

#include "core/router/PageState.h"
#include "shared/appearance/ChatAppearance.h"

namespace jorvex {

/// What the appearance pages share: the look that they show and change, of every conversation or, given a
/// `chat_id`, of that group alone on this device for the signed-in account.
class AppearancePageState : public PageState {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(jorvex::ChatAppearance* appearance READ appearance NOTIFY changed)
    Q_PROPERTY(QString chatId READ chatId NOTIFY changed)
    Q_PROPERTY(bool roomMode READ roomMode NOTIFY changed)

public:
    ChatAppearance* appearance() const { return appearance_.get(); }
    const QString& chatId() const { return chatId_; }
    bool roomMode() const { return !chatId_.isEmpty(); }

protected:
    void start() override;
    /// Runs whenever the shown look changes.
    virtual void follow() {}

private:
    QString chatId_;
    Lease<ChatAppearance> appearance_;
};

/// The chat settings page: the look of conversations and, for every conversation, the message preview.
class ChatSettingsPageState : public AppearancePageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId")
    Q_PROPERTY(bool showPreview READ showPreview NOTIFY changed)
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY changed)

public:
    bool showPreview() const;
    QString fontSizeText() const;
    Q_INVOKABLE void setShowPreview(bool show);

private:
    void start() override;
};

/// The message text size: the slider changes only the samples, "Done" keeps the size shown.
class MessageFontPageState : public AppearancePageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId")
    Q_PROPERTY(double size READ size NOTIFY changed)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY changed)

public:
    double size() const;
    QString sizeLabel() const;
    Q_INVOKABLE void choose(double size);
    Q_INVOKABLE void done();

private:
    std::optional<double> chosen_;
};

/// The label under the size slider: "Standard" at the default size, else the rounded size.
QString fontSizeLabel(double size);

} // namespace jorvex
