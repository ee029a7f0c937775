/*
 * Creates the items of one page and passes its requests to leave or to open others on to the
 * navigator or the router. The frame is made first and the view is placed inside it, both in a
 * context whose parent object is the entry, which is how the attached lookup finds its way back.
 * Arguments given later and texts put into another language both go through applyArguments. The
 * result doubles as the open state: once it is completed, the page counts as closed.
 */
#include "core/router/PageEntry.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/i18n/TextFollowing.h"
#include "core/router/PageState.h"
#include "core/router/Router.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace jorvex {
namespace {

QString frameKind(Page::Presentation presentation)
{
    // The presentation's value is the index, so the names must keep the order of the enumerators:
    // sheet is 2 and gives "sheet".
    return std::array{"page", "dialog", "sheet", "popup"}[size_t(presentation)];
}

/// A value from JavaScript as a plain one, which stays valid after its page has gone.
QVariant plain(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

} // namespace

QUrl viewUrl(const QString& view)
{
    // "Jorvex.Auth/LoginPage" becomes "qrc:/qml/Jorvex/Auth/LoginPage.qml".
    return QUrl("qrc:/qml/" + QString(view).replace('.', '/') + ".qml");
}

PageEntry::PageEntry(Navigator& navigator, Page page)
    : navigator_(navigator),
      page_(std::move(page)),
      given_(page_.arguments),
      madeIn_(currentLanguage()),
      accountId_(appContainer().accountId())
{
    // On the next turn: the language may have been chosen on this very page, by a row that new arguments
    // would rebuild while its handler runs.
    if (!page_.texts.isEmpty())
        connect(&languageProvider(), &LanguageNotifier::changed, this, &PageEntry::followLanguage,
                Qt::QueuedConnection);
}

PageEntry::~PageEntry()
{
    // An entry that is destroyed while still open announces it first, so that what was opened from
    // it can go before its items do. The view then goes before the frame that holds it, and both
    // before their context, a child of this object that the base destructor deletes.
    if (isOpen())
        emit closing();
    result_.complete({});
    item_.reset();
    frame_.reset();
}

PageEntry* PageEntry::qmlAttachedProperties(QObject* object)
{
    // Components inside the page have contexts of their own below the one made in createItems, so
    // the search climbs until a context belongs to an entry. With nested navigators the innermost
    // page wins.
    for (auto* context = qmlContext(object); context; context = context->parentContext()) {
        if (auto* entry = qobject_cast<PageEntry*>(context->parent()))
            return entry;
    }
    return nullptr;
}

bool PageEntry::canGoBack() const
{
    return navigator_.canLeave(*this);
}

bool PageEntry::isCurrent() const
{
    // The navigator may itself lie in a page of another navigator. Its top page is then current
    // only while that host is, and so on outwards.
    const auto* host = qmlAttachedProperties(&navigator_);
    return navigator_.top() == this && (!host || host->isCurrent());
}

bool PageEntry::back()
{
    // Interception comes first, so even a page that is not dismissible hears of the request, and
    // true is returned although it is still open.
    if (interceptsBack_)
        emit backRequested();
    else if (page_.dismissible && canGoBack())
        close();
    else
        return false;
    return true;
}

void PageEntry::close(const QVariant& result)
{
    navigator_.close(*this, plain(result));
}

void PageEntry::push(const QString& view, const QVariantMap& arguments)
{
    navigator_.push({view, arguments});
}

void PageEntry::go(const QString& address)
{
    appRouterProvider().go(address);
}

void PageEntry::open(const QString& address)
{
    appRouterProvider().push(address);
}

void PageEntry::createItems()
{
    auto* engine = qmlEngine(&navigator_);
    auto* context = new QQmlContext(engine->rootContext(), this);
    // The entry is handed to QML as an attached object, but C++ owns it: the engine must not
    // collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    QQmlComponent frame(engine, viewUrl("Jorvex.Router/PageFrame"));
    // A standard transition sets both "animated" and "slides", a fade only "animated", and none
    // neither.
    frame_.reset(qobject_cast<QQuickItem*>(
        frame.createWithInitialProperties({{"parent", QVariant::fromValue(&navigator_)},
                                           {"kind", frameKind(page_.presentation)},
                                           {"animated", page_.transition != Page::Transition::none},
                                           {"slides", page_.transition == Page::Transition::standard}},
                                          context)));

    QQmlComponent view(engine, viewUrl(page_.view));
    // Creation is split in two so that arguments, parent and size are in place before
    // completeCreate, which runs componentComplete and with it the start() of each state.
    item_.reset(qobject_cast<QQuickItem*>(view.beginCreate(context)));
    if (!item_) {
        qWarning().noquote() << "[Uncaught] Cannot show" << page_.view << view.errorString();
        return;
    }
    view.setInitialProperties(item_.get(), declaredArguments());
    item_->setParentItem(frame_->property("holder").value<QQuickItem*>());
    if (page_.presentation == Page::Presentation::page || page_.presentation == Page::Presentation::popup)
        item_->setSize(navigator_.size());
    if (item_->objectName().isEmpty())
        item_->setObjectName(page_.view.section('/', -1));
    view.completeCreate();
    if (view.isError())
        qWarning().noquote() << "[Uncaught]" << view.errorString();
    frame_->setProperty("view", QVariant::fromValue(item_.get()));
    reportUntakenArguments();
}

void PageEntry::reportUntakenArguments() const
{
    auto untaken = page_.arguments;
    untaken.remove("embedded");
    for (const auto& name : declaredArguments().keys())
        untaken.remove(name);
    for (const auto* state : item_->findChildren<PageState*>()) {
        for (const auto& name : declaredPageArguments(*state))
            untaken.remove(name);
    }
    // A misspelt or stale argument would otherwise be dropped without a trace, and the page shown without it.
    for (const auto& name : untaken.keys())
        qWarning().noquote() << "[Router]" << page_.view << "takes no argument" << name;
}

void PageEntry::setArguments(const QVariantMap& arguments)
{
    given_ = arguments;
    madeIn_ = currentLanguage();
    applyArguments(arguments);
}

void PageEntry::followLanguage()
{
    // Starts from the texts as they were given, not from those now shown, so a second change of
    // language does not translate a translation.
    auto arguments = given_;
    for (const auto& name : page_.texts) {
        if (arguments.contains(name))
            arguments[name] = textsInLanguage(given_[name], madeIn_, currentLanguage());
    }
    applyArguments(arguments);
}

void PageEntry::applyArguments(const QVariantMap& arguments)
{
    if (arguments == page_.arguments)
        return;
    page_.arguments = arguments;
    if (!item_)
        return;
    const auto declared = declaredArguments();
    for (auto argument = declared.begin(); argument != declared.end(); ++argument)
        item_->setProperty(argument.key().toUtf8(), argument.value());
    reportUntakenArguments();
    emit argumentsChanged();
}

QVariantMap PageEntry::declaredArguments() const
{
    // Arguments such as "state" or "data" are meant for the page, never for the Item that it is.
    auto declared = page_.arguments;
    // One comparison drops two kinds: a name that the view lacks has index -1, and one that Item
    // itself declares lies below Item's property count. Without an item everything is dropped.
    declared.removeIf([this](const QVariantMap::iterator& argument) {
        const int index = item_ ? item_->metaObject()->indexOfProperty(argument.key().toUtf8()) : -1;
        return index < QQuickItem::staticMetaObject.propertyCount();
    });
    return declared;
}

} // namespace jorvex
