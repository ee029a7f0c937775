#pragma once

#include "core/router/PageState.h"
#include "features/chat/screenshot/MarkupSheet.h"

namespace jorvex {

/// Loads a screenshot into its sheet and carries out the ways to finish with it.
class ScreenshotEditorState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "png,forward")
    QML_ELEMENT
    Q_PROPERTY(jorvex::MarkupSheet* sheet READ sheet CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(bool loadFailed MEMBER loadFailed_ NOTIFY changed)
    Q_PROPERTY(QString status MEMBER status_ NOTIFY changed)

public:
    enum class Export { Draft, Clipboard, Disk, Pin, Text, Forward };
    Q_ENUM(Export)

    MarkupSheet* sheet() { return &sheet_; }

    Q_INVOKABLE void finish(jorvex::ScreenshotEditorState::Export action) { run(action); }
    /// Offers choices, each a map of the sheet's properties, over a button given in window coordinates.
    Q_INVOKABLE void chooseStyle(const QRectF& anchor, const QVariantList& choices)
    {
        offer(anchor, choices);
    }

protected:
    void start() override;

private:
    Task<> load();
    Task<> addText(QPointF point);
    Task<> offer(QRectF anchor, QVariantList choices);
    Task<> run(Export action);
    Task<QByteArray> render() const;
    Task<> deliver(Export action, QByteArray png);
    Task<> save(QByteArray png);
    Task<> pin(QByteArray png);
    Task<> readText(QByteArray png);
    void translate(const QString& text, const QString& language);
    void setStatus(const QString& status);

    MarkupSheet sheet_{this};
    bool busy_ = false;
    bool loadFailed_ = false;
    QString status_;
};

} // namespace jorvex
