/*
 * Answers the tray's questions about a menu of one level, a root with the items as its children.
 * New items raise the revision and signal the tray, which can then fetch the layout again. Clicks
 * come back by id, singly or in groups, and leave as the item's key.
 */
#include "core/services/desktop/platform/linux/TrayMenu.h"

#include <QDBusMetaType>

namespace jorvex {
namespace {

constexpr int rootId = 0;

} // namespace

TrayMenu::TrayMenu()
{
    qDBusRegisterMetaType<tray::MenuNode>();
    qDBusRegisterMetaType<tray::MenuProperties>();
    qDBusRegisterMetaType<QList<tray::MenuProperties>>();
    qDBusRegisterMetaType<tray::MenuEvent>();
    qDBusRegisterMetaType<QList<tray::MenuEvent>>();
}

void TrayMenu::setItems(const QList<TrayMenuItem>& items)
{
    // Ids only grow, so the map's order is the menu's order. An equal menu keeps its ids and the
    // tray is not disturbed.
    if (items == items_.values())
        return;
    items_.clear();
    // If the first menu took ids 1 to 3, the next starts at 4, and a late click on 2 finds
    // nothing.
    for (const auto& item : items)
        items_.insert(++lastId_, item);
    emit LayoutUpdated(++revision_, rootId);
}

uint TrayMenu::GetLayout(int parentId, int depth, const QStringList&, tray::MenuNode& layout)
{
    layout = {parentId, propertiesOf(parentId)};
    // Depth 0 asks for the node alone; any other depth gives the same result, as items have no
    // children.
    if (parentId == rootId && depth != 0) {
        for (const int id : items_.keys())
            layout.children.append(QVariant::fromValue(tray::MenuNode{id, propertiesOf(id)}));
    }
    return revision_;
}

QList<tray::MenuProperties> TrayMenu::GetGroupProperties(const QList<int>& ids, const QStringList&)
{
    QList<tray::MenuProperties> properties;
    for (const int id : ids.isEmpty() ? items_.keys() : ids)
        properties.append({id, propertiesOf(id)});
    return properties;
}

void TrayMenu::Event(int id, const QString& name, const QDBusVariant&, uint)
{
    // A separator and an unknown id both have an empty key, so neither emits anything.
    if (const auto key = items_.value(id).key; name == "clicked" && !key.isEmpty())
        emit chosen(key);
}

QList<int> TrayMenu::EventGroup(const QList<tray::MenuEvent>& events)
{
    QList<int> unknown;
    for (const auto& event : events) {
        if (event.id != rootId && !items_.contains(event.id))
            unknown.append(event.id);
        Event(event.id, event.name, event.data, event.time);
    }
    return unknown;
}

QVariantMap TrayMenu::propertiesOf(int id) const
{
    if (id == rootId)
        return {{"children-display", "submenu"}};
    auto item = items_.value(id);
    if (item.key.isEmpty())
        return {{"type", "separator"}, {"enabled", false}};
    // A single underscore would mark an access key.
    return {{"label", item.label.replace('_', "__")}};
}

} // namespace jorvex
