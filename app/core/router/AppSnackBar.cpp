#include "core/router/AppSnackBar.h"

namespace jorvex {

const Provider<AppSnackBar> appSnackBarProvider{Lifetime::process,
                                                [] { return std::make_unique<AppSnackBar>(nullptr); }};

AppSnackBar* AppSnackBar::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(&appSnackBarProvider(), QQmlEngine::CppOwnership);
    return &appSnackBarProvider();
}

void AppSnackBar::show(Message message)
{
    auto& bar = appSnackBarProvider();
    bar.expiry_.once(message.duration, [&bar] { bar.hide(); });
    bar.message_ = std::move(message);
    emit bar.changed();
}

void AppSnackBar::hide()
{
    expiry_.stop();
    message_ = {};
    emit changed();
}

void AppSnackBar::runAction()
{
    const auto message = message_;
    hide();
    if (message.actionOwner && message.action)
        message.action();
}

} // namespace jorvex
