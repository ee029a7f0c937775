#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QSet>

#include <functional>

namespace jorvex {

/// What a view knows of any list: its rows, under the one role `row`, and how its loading stands.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(ListSource)
    QML_UNCREATABLE("Lists belong to page states")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)

public:
    int count() const { return rowCount(); }
    bool isLoading() const { return loading_; }
    const QString& error() const { return error_; }

    void setLoading() { setStatus(true, {}); }
    void setLoaded() { setStatus(false, {}); }
    void setFailed(const QString& message) { setStatus(false, message); }

    Q_INVOKABLE QVariant get(int row) const { return data(index(row), rowRole); }
    QHash<int, QByteArray> roleNames() const override { return {{rowRole, "row"}}; }

signals:
    void countChanged();
    void statusChanged();

protected:
    static constexpr int rowRole = Qt::UserRole;

    explicit ListModelBase(QObject* parent);

private:
    void setStatus(bool loading, const QString& error);

    bool loading_ = false;
    QString error_;
};

/// Rows identified by a key, changed row by row and never reset, so a view keeps its place and its
/// delegates. A Row is a copyable, comparable Q_GADGET; a delegate reads it as `required property T row`.
template <class Row>
class ListModel : public ListModelBase {
public:
    using KeyOf = std::function<QString(const Row&)>;

    /// `keyOf` is a member such as `&Row::id`, or a function. A row's key never changes.
    explicit ListModel(KeyOf keyOf, QObject* parent = nullptr)
        : ListModelBase(parent), keyOf_(std::move(keyOf))
    {
    }

    const QList<Row>& rows() const { return rows_; }
    const Row& at(int position) const { return rows_.at(position); }
    bool contains(const QString& key) const { return keys_.contains(key); }

    /// The row's position or -1. A missing key costs nothing, a present one as much as its position.
    int indexOf(const QString& key, int from = 0) const
    {
        if (contains(key)) {
            for (int position = from; position < count(); ++position) {
                if (keyOf_(rows_.at(position)) == key)
                    return position;
            }
        }
        return -1;
    }

    /// The row with this key, valid until the list next changes.
    const Row* find(const QString& key) const
    {
        const int position = indexOf(key);
        return position < 0 ? nullptr : &rows_.at(position);
    }

    /// Becomes `wanted` by removals, insertions, moves and changes. Of equal keys the first counts.
    void assign(QList<Row> wanted)
    {
        QSet<QString> wantedKeys;
        wanted.removeIf([&](const Row& row) {
            const auto before = wantedKeys.size();
            wantedKeys.insert(keyOf_(row));
            return wantedKeys.size() == before;
        });
        removeIf([&](const Row& row) { return !wantedKeys.contains(keyOf_(row)); });

        for (int position = 0; position < wanted.size();) {
            int end = position;
            while (end < wanted.size() && !contains(keyOf_(wanted.at(end))))
                ++end;
            if (end > position) {
                insert(position, wanted.mid(position, end - position));
                position = end;
            } else {
                bringTo(position, wanted);
                replace(position, wanted.at(position));
                ++position;
            }
        }
    }

    /// Inserts rows whose keys are not in the list yet.
    void insert(int position, const QList<Row>& rows)
    {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, position, position + int(rows.size()) - 1);
        for (const auto& row : rows) {
            Q_ASSERT(!contains(keyOf_(row)));
            keys_.insert(keyOf_(row));
            rows_.insert(position++, row);
        }
        endInsertRows();
    }

    void insert(int position, const Row& row) { insert(position, QList<Row>{row}); }

    /// Replaces a row by one with the same key; views hear of it only if it differs.
    void replace(int position, const Row& row)
    {
        Q_ASSERT(keyOf_(row) == keyOf_(rows_.at(position)));
        if (rows_.at(position) == row)
            return;
        rows_[position] = row;
        emit dataChanged(index(position), index(position), {rowRole});
    }

    /// Edits the row with this key, and tells whether there is one.
    bool update(const QString& key, const std::function<void(Row&)>& edit)
    {
        const int position = indexOf(key);
        if (position < 0)
            return false;
        auto row = rows_.at(position);
        edit(row);
        replace(position, row);
        return true;
    }

    /// Moves a row so that it ends up at position `to`.
    void move(int from, int to)
    {
        if (from == to)
            return;
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        // Unlike QList::move, this shifts relocatable rows as plain memory.
        rows_.insert(to, rows_.takeAt(from));
        endMoveRows();
    }

    void removeAt(int position, int length = 1)
    {
        beginRemoveRows({}, position, position + length - 1);
        for (int offset = 0; offset < length; ++offset)
            keys_.remove(keyOf_(rows_.at(position + offset)));
        rows_.remove(position, length);
        endRemoveRows();
    }

    bool erase(const QString& key)
    {
        const int position = indexOf(key);
        if (position >= 0)
            removeAt(position);
        return position >= 0;
    }

    void removeIf(const std::function<bool(const Row&)>& unwanted)
    {
        for (int end = count(); end > 0;) {
            int begin = end;
            while (begin > 0 && unwanted(rows_.at(begin - 1)))
                --begin;
            if (begin < end)
                removeAt(begin, end - begin);
            end = begin - 1;
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == rowRole ? QVariant::fromValue(rows_.at(index.row())) : QVariant();
    }

private:
    /// Puts the row that belongs at `position` there.
    void bringTo(int position, const QList<Row>& wanted)
    {
        const int from = indexOf(keyOf_(wanted.at(position)), position);
        if (from != position + 1) {
            move(from, position);
            return;
        }
        // The row in the way has sunk: moving it once beats moving every row that overtook it.
        const auto sunk = keyOf_(rows_.at(position));
        int to = position;
        while (keyOf_(wanted.at(to)) != sunk)
            ++to;
        move(position, std::min(to, count() - 1));
    }

    KeyOf keyOf_;
    QList<Row> rows_;
    QSet<QString> keys_;
};

} // namespace jorvex
