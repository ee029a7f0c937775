#include "features/chat/timeline/list/AnchoredListAccessible.h"

#include "features/chat/timeline/list/AnchoredList.h"

namespace jorvex {
namespace {

QAccessibleInterface* anchoredLists(const QString&, QObject* object)
{
    auto* list = qobject_cast<AnchoredList*>(object);
    return list ? new AnchoredListAccessible(*list) : nullptr;
}

} // namespace

AnchoredListAccessible::AnchoredListAccessible(AnchoredList& list) : ViewportAccessible(list)
{
    // At once, while a row that the layout let go is still there to be told of as it leaves.
    QObject::connect(&list, &AnchoredList::arranged, &watch_, [this] { tellChildren(); });
}

void AnchoredListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(anchoredLists);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace jorvex
