/*
 * Describes the structures that the tray item and its menu exchange over D-Bus, and writes and
 * reads them with one pair of operators. Each structure lists its members in fields, whose order
 * is the order on the wire, so a change there can alter the D-Bus signature that the tray expects.
 */
#pragma once

#include <QDBusArgument>

// The structures of the tray's two protocols.
namespace jorvex::tray {

struct Pixmap {
    int width = 0;
    int height = 0;
    /// ARGB, most significant byte first.
    QByteArray pixels;

    // Self may be const or not, so the same list serves for writing and for reading into the
    // members.
    static auto fields(auto& self) { return std::tie(self.width, self.height, self.pixels); }
};

struct ToolTip {
    QString iconName;
    QList<Pixmap> icon;
    QString title;
    QString text;

    static auto fields(auto& self) { return std::tie(self.iconName, self.icon, self.title, self.text); }
};

struct MenuProperties {
    int id = 0;
    QVariantMap values;

    static auto fields(auto& self) { return std::tie(self.id, self.values); }
};

struct MenuNode {
    int id = 0;
    QVariantMap values;
    /// Each holds a MenuNode.
    QVariantList children;

    static auto fields(auto& self) { return std::tie(self.id, self.values, self.children); }
};

struct MenuEvent {
    int id = 0;
    QString name;
    // An empty variant has no D-Bus signature and could not be marshalled, hence the 0.
    QDBusVariant data{0};
    uint time = 0;

    static auto fields(auto& self) { return std::tie(self.id, self.name, self.data, self.time); }
};

// Keeps the operators below away from types without fields, which have Qt's own.
template <class T>
concept Structure = requires(T value) { T::fields(value); };

template <Structure T>
QDBusArgument& operator<<(QDBusArgument& argument, const T& value)
{
    argument.beginStructure();
    std::apply([&](const auto&... field) { (argument << ... << field); }, T::fields(value));
    argument.endStructure();
    return argument;
}

template <Structure T>
const QDBusArgument& operator>>(const QDBusArgument& argument, T& value)
{
    argument.beginStructure();
    std::apply([&](auto&... field) { (argument >> ... >> field); }, T::fields(value));
    argument.endStructure();
    return argument;
}

} // namespace jorvex::tray
