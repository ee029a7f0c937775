/*
 * Keeps one message bar for the process, which show() fills and hide(), called directly or by the
 * timer, empties. A change of message or language emits changed, so that bindings read the text
 * anew in the current language.
 */
#include "core/router/AppSnackBar.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/i18n/TextFollowing.h"

namespace jorvex {

const Provider<AppSnackBar> appSnackBarProvider{
    Lifetime::process, [] {
        auto bar = std::make_unique<AppSnackBar>(nullptr);
        QObject::connect(&languageProvider(), &LanguageNotifier::changed, bar.get(), &AppSnackBar::changed);
        return bar;
    }};

AppSnackBar* AppSnackBar::create(QQmlEngine*, QJSEngine*)
{
    // The container owns the bar, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&appSnackBarProvider(), QQmlEngine::CppOwnership);
    return &appSnackBarProvider();
}

void AppSnackBar::show(Message message)
{
    auto& bar = appSnackBarProvider();
    bar.expiry_.once(message.duration, [&bar] { bar.hide(); });
    bar.message_ = std::move(message);
    bar.madeIn_ = currentLanguage();
    emit bar.changed();
}

QString AppSnackBar::text() const
{
    return inLanguage(message_.text, madeIn_, currentLanguage());
}

QString AppSnackBar::actionLabel() const
{
    return inLanguage(message_.actionLabel, madeIn_, currentLanguage());
}

void AppSnackBar::hide()
{
    expiry_.stop();
    message_ = {};
    emit changed();
}

void AppSnackBar::runAction()
{
    // Copied because hide() clears the message. Hiding first lets a bar that the action itself
    // shows stay.
    const auto message = message_;
    hide();
    if (message.actionOwner && message.action)
        message.action();
}

} // namespace jorvex
