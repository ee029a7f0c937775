#pragma once

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/state/Container.h"

#include <QPointer>
#include <QQmlEngine>

namespace jorvex {

/// The message bar. It shows on top of everything and outlives the page that raised it; a new message
/// replaces the one that is showing.
class AppSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(SnackBarType type READ type NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)

public:
    enum class SnackBarType { Info, Success, Warning, Error, Plain };
    Q_ENUM(SnackBarType)

    struct Message {
        QString text;
        SnackBarType type = SnackBarType::Plain;
        Duration duration = 4s;
        QString actionLabel;
        /// The action runs only while this object lives.
        QPointer<QObject> actionOwner;
        std::function<void()> action;
    };

    /// Without a default constructor QML takes the container's instance from create().
    explicit AppSnackBar(QObject* parent) : QObject(parent) {}
    static AppSnackBar* create(QQmlEngine*, QJSEngine*);

    static void show(Message message);
    Q_INVOKABLE static void info(const QString& text) { show({text, SnackBarType::Info, typedDuration}); }
    Q_INVOKABLE static void success(const QString& text)
    {
        show({text, SnackBarType::Success, typedDuration});
    }
    Q_INVOKABLE static void warning(const QString& text)
    {
        show({text, SnackBarType::Warning, typedDuration});
    }
    Q_INVOKABLE static void error(const QString& text) { show({text, SnackBarType::Error, typedDuration}); }
    /// A bar without an icon, in the theme's colour.
    Q_INVOKABLE static void plain(const QString& text) { show({text}); }

    Q_INVOKABLE void hide();
    Q_INVOKABLE void runAction();

    /// In the interface's language, even where it changed while the bar is shown.
    QString text() const;
    SnackBarType type() const { return message_.type; }
    QString actionLabel() const;

signals:
    void changed();

private:
    static constexpr Duration typedDuration = 2s;

    Message message_;
    /// The language that the message was made in.
    AppLanguage madeIn_ = AppLanguage::zhCN;
    Timer expiry_;
};

using SnackBarType = AppSnackBar::SnackBarType;

extern const Provider<AppSnackBar> appSnackBarProvider;

} // namespace jorvex
