#include "core/router/PageState.h"

#include "core/i18n/LanguageNotifier.h"

namespace jorvex {

PageState::PageState(QObject* parent) : QObject(parent)
{
    connect(&languageProvider(), &LanguageNotifier::changed, this, &PageState::changed);
}

void PageState::componentComplete()
{
    start();
    emit changed();
}

} // namespace jorvex
