/*
 * Connects a state to its page's arguments and to changes of language, and starts it once QML has
 * completed it.
 */
#include "core/router/PageState.h"

#include "core/i18n/LanguageNotifier.h"

namespace jorvex {

PageState::PageState(QObject* parent) : QObject(parent)
{
    connect(&languageProvider(), &LanguageNotifier::changed, this, &PageState::changed);
}

QStringList declaredPageArguments(const QObject& state)
{
    const auto* meta = state.metaObject();
    const int index = meta->indexOfClassInfo("arguments");
    // "chatId,name" gives two names; spaces around a comma would become part of a name.
    return index < 0 ? QStringList() : QString(meta->classInfo(index).value()).split(',', Qt::SkipEmptyParts);
}

QVariant PageState::rawArgument(const QString& name) const
{
    if (!declaredPageArguments(*this).contains(name))
        qWarning().noquote() << "[Router]" << metaObject()->className() << "reads the argument" << name
                             << "without naming it among its arguments";
    return entry().page().arguments.value(name);
}

void PageState::componentComplete()
{
    // Comes before the signal, so that bindings read again what start() has set.
    start();
    emit changed();
}

} // namespace jorvex
