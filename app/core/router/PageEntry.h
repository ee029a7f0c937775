#pragma once

#include "core/async/Task.h"
#include "core/i18n/AppLanguage.h"
#include "core/router/Page.h"

#include <QQuickItem>

namespace jorvex {

class Navigator;

/// One page on a navigator's stack. Every item of that page reaches it as the attached `Nav`:
///
///     onClicked: Nav.close(true)
class PageEntry : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Nav)
    QML_UNCREATABLE("Nav is an attached property")
    QML_ATTACHED(jorvex::PageEntry)
    /// Whether this page can be left for one below it.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY positionChanged)
    /// Whether nothing, not even a dialog, covers this page.
    Q_PROPERTY(bool isCurrent READ isCurrent NOTIFY positionChanged)
    /// While set, going back only emits backRequested, and the page decides.
    Q_PROPERTY(bool interceptsBack MEMBER interceptsBack_ NOTIFY interceptsBackChanged)
    /// The title that the page's bar shows, by which a reader is told of a page that names itself no other
    /// way.
    Q_PROPERTY(QString title MEMBER title_ NOTIFY titleChanged)

public:
    PageEntry(Navigator& navigator, Page page);
    ~PageEntry() override;

    /// The entry of the page that a QML object belongs to; null outside any page.
    static PageEntry* qmlAttachedProperties(QObject* object);

    const Page& page() const { return page_; }
    Navigator& navigator() const { return navigator_; }
    /// The result with which the page closes; an invalid one when it is dismissed.
    Task<QVariant> result() const { return result_.task(); }
    bool isOpen() const { return !result_.isCompleted(); }
    bool canGoBack() const;
    bool isCurrent() const;

    /// What Escape and the back arrow do. Tells whether anything came of it.
    Q_INVOKABLE bool back();
    Q_INVOKABLE void close(const QVariant& result = {});
    /// Opens a page above this one, in the same navigator.
    Q_INVOKABLE void push(const QString& view, const QVariantMap& arguments = {});
    /// Router::go and Router::push, for views.
    Q_INVOKABLE void go(const QString& address);
    Q_INVOKABLE void open(const QString& address);

signals:
    void backRequested();
    /// The page closes, or goes with its navigator: what was opened from it goes first.
    void closing();
    void positionChanged();
    void interceptsBackChanged();
    void titleChanged();
    void argumentsChanged();

private:
    friend class Navigator;

    void createItems();
    void setArguments(const QVariantMap& arguments);
    void applyArguments(const QVariantMap& arguments);
    /// Gives the texts among the arguments in the interface's language.
    void followLanguage();
    QVariantMap declaredArguments() const;
    /// Warns of each argument that neither names a property of the view nor is read by one of its states.
    void reportUntakenArguments() const;

    Navigator& navigator_;
    Page page_;
    /// The arguments as they were given, and the language that their texts were made in.
    QVariantMap given_;
    AppLanguage madeIn_;
    QString accountId_;
    QString location_;
    bool interceptsBack_ = false;
    QString title_;
    /// What had the focus when this page opened, and gets it back, and whether it showed its ring then, as it
    /// does again when it gets the focus back.
    QPointer<QQuickItem> focusBefore_;
    bool focusBeforeShown_ = false;
    Completer<QVariant> result_;
    std::unique_ptr<QQuickItem> frame_;
    std::unique_ptr<QQuickItem> item_;
};

} // namespace jorvex
