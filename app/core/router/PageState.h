#pragma once

#include "core/router/Router.h"

#include <QQmlParserStatus>

namespace jorvex {

/// The C++ side of a page or of a part of one. It is declared in the page's QML, begins its work in
/// start(), and goes with the page, as do its tasks.
///
/// Small states announce every property with `NOTIFY changed`, which is also emitted when the language
/// changes, so texts made in C++ follow it.
///
/// A state that reads arguments names them, so that the page can tell an argument that nothing takes:
///
///     Q_CLASSINFO("arguments", "chatId,name")
class PageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    explicit PageState(QObject* parent = nullptr);

signals:
    void changed();

protected:
    /// Runs once the page's arguments and this object's properties are set.
    virtual void start() {}

    PageEntry& entry() const { return *entry_; }
    Router& router() const { return appRouterProvider(); }

    template <class T = QString>
    T argument(const QString& name) const
    {
        return rawArgument(name).template value<T>();
    }

    /// Opens a page above this one in the same navigator; dialogs go through router().show().
    Task<QVariant> push(const Page& page) const { return entry().navigator().push(page); }
    void close(const QVariant& result = {}) const { entry().close(result); }

private:
    QVariant rawArgument(const QString& name) const;
    void classBegin() override { entry_ = PageEntry::qmlAttachedProperties(this); }
    void componentComplete() override;

    PageEntry* entry_ = nullptr;
};

/// The arguments that a state names in its class information "arguments".
QStringList declaredPageArguments(const QObject& state);

} // namespace jorvex
