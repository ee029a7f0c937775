#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <map>
#include <memory>
#include <tuple>

/// Names the members of a record that survive a restart: texts, numbers, enums, times, JSON, other such
/// records, and lists or text-keyed QMaps of these. A member that a stored file lacks keeps its default.
#define STORED_FIELDS(...)                                                                                   \
    static constexpr const char* fieldNames = #__VA_ARGS__;                                                  \
    auto fields()                                                                                            \
    {                                                                                                        \
        return std::tie(__VA_ARGS__);                                                                        \
    }                                                                                                        \
    auto fields() const                                                                                      \
    {                                                                                                        \
        return std::tie(__VA_ARGS__);                                                                        \
    }

namespace jorvex::devserver {

namespace stored {

template <class T>
concept Record = requires { T::fieldNames; };
template <class T>
concept Plain = std::is_arithmetic_v<T> || std::is_same_v<T, QString> || std::is_same_v<T, QDateTime>;

template <class T>
void forEachField(T& record, const auto& visit)
{
    static const auto names = QString(T::fieldNames).remove(' ').split(',');
    qsizetype index = 0;
    std::apply([&](auto&... field) { (visit(names[index++], field), ...); }, record.fields());
}

template <class T>
QJsonValue write(const T& value)
{
    if constexpr (Record<T>) {
        QJsonObject object;
        forEachField(value, [&](const QString& name, const auto& field) { object[name] = write(field); });
        return object;
    } else if constexpr (std::is_enum_v<T>) {
        return int(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return value.toUTC().toString(Qt::ISODateWithMs);
    } else if constexpr (std::is_constructible_v<QJsonValue, T>) {
        return value;
    } else if constexpr (requires { typename T::mapped_type; }) {
        QJsonObject object;
        for (const auto& [key, item] : value.asKeyValueRange())
            object[key] = write(item);
        return object;
    } else {
        QJsonArray array;
        for (const auto& item : value)
            array.append(write(item));
        return array;
    }
}

template <class T>
void read(const QJsonValue& json, T& value)
{
    if constexpr (Record<T>) {
        forEachField(value, [&](const QString& name, auto& field) {
            if (!json[name].isUndefined())
                read(json[name], field);
        });
    } else if constexpr (std::is_enum_v<T>) {
        value = T(json.toInt());
    } else if constexpr (Plain<T>) {
        value = json.toVariant().value<T>();
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        value = json.toObject();
    } else if constexpr (std::is_same_v<T, QJsonArray>) {
        value = json.toArray();
    } else if constexpr (requires { typename T::mapped_type; }) {
        value.clear();
        for (const auto& key : json.toObject().keys())
            read(json[key], value[key]);
    } else {
        value.clear();
        for (const auto& item : json.toArray())
            read(item, value.emplace_back());
    }
}

} // namespace stored

/// Everything that the service remembers, as one section per type, kept in one file:
///
///     struct Bulletins {
///         static constexpr auto section = "bulletins";
///         QList<Bulletin> items;
///         STORED_FIELDS(items)   // without this line the section lasts until the server stops
///     };
class Store {
public:
    /// Throws when the file is there but damaged.
    explicit Store(const QString& file);

    template <class T>
    T& get()
    {
        auto& section = sections_[T::section];
        if (!section.state) {
            const auto state = std::make_shared<T>();
            section.state = state;
            if constexpr (stored::Record<T>) {
                stored::read(document_.value(T::section), *state);
                section.write = [state] { return stored::write(*state); };
            }
        }
        return *static_cast<T*>(section.state.get());
    }

    /// Writes the file if anything has changed.
    void save();

private:
    struct Section {
        std::shared_ptr<void> state;
        std::function<QJsonValue()> write;
    };

    QString file_;
    QJsonObject document_;
    std::map<QString, Section> sections_;
};

} // namespace jorvex::devserver
