#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

/// The page that edits the own nickname or signature, given as the argument "field". It closes once the
/// server has the new text, and otherwise stays with what was typed and says why under the field.
class ProfileTextEditorState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "field")
    QML_ELEMENT
    Q_PROPERTY(bool nickname READ isNickname NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    /// In user-perceived characters, which is what the field counts.
    Q_PROPERTY(int limit READ limit NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    bool isNickname() const { return nickname_; }
    QString title() const;
    QString hint() const;
    QString initial() const { return initial_; }
    int limit() const { return nickname_ ? 100 : 500; }
    bool isSaving() const { return saving_; }
    QString error() const { return error_; }

    /// Typing clears the last message.
    Q_INVOKABLE void edited();
    Q_INVOKABLE void save(const QString& text) { runSave(text); }
    /// What the field keeps of a typed or pasted text: no line breaks in a nickname, and nothing past the
    /// limit.
    Q_INVOKABLE QString fitted(const QString& text) const;

private:
    void start() override;
    Task<> runSave(QString text);
    void fail(const QString& message);

    AuthService& auth_ = authServiceProvider();
    bool nickname_ = true;
    QString initial_;
    QString owner_;
    bool saving_ = false;
    QString error_;
};

/// Why the text cannot be saved as it stands; empty when it can. The limit counts code points.
QString profileTextProblem(const QString& value, bool nickname);

} // namespace jorvex
