#pragma once

#include "core/state/ListModel.h"
#include "shared/people/picker/NameOrder.h"

namespace jorvex {

/// Somebody who can be picked.
struct Person {
    Q_GADGET
    QML_VALUE_TYPE(person)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(bool isOnline MEMBER isOnline CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)

public:
    QString id;
    QString name;
    QString avatar;
    bool isOnline = false;
    QString nicknameColor;
    QString premiumType;
    /// A line of its own under the name, in place of the presence line.
    QString detail;
    /// Whether the search lets the person through; one who is hidden stays selected.
    bool matches = true;

    // The picker fills these in.
    bool selected = false;
    /// The initial, on the first person of each.
    QString heading;

    bool operator==(const Person&) const = default;
};

/// A list of people and a selection among them, which PeopleList shows. Its owner supplies the people.
class PeoplePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pickers belong to page states")
    Q_PROPERTY(jorvex::ListModelBase* candidates READ candidates CONSTANT)
    /// In the order in which they were selected.
    Q_PROPERTY(jorvex::ListModelBase* chosen READ chosen CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QStringList chosenNames READ chosenNames NOTIFY changed)

public:
    /// As the owner gives them, or as the contact book lists them, under their letters.
    enum class Order { given, byInitial };

    ListModel<Person>* candidates() { return &candidates_; }
    ListModel<Person>* chosen() { return &chosen_; }
    /// An id stays selected even if its person leaves the list.
    const QStringList& selectedIds() const { return selectedIds_; }
    int selectedCount() const { return int(selectedIds_.size()); }
    QStringList chosenNames() const;

    void setPeople(QList<Person> people, Order order = Order::given);
    Q_INVOKABLE void toggle(const QString& id);

signals:
    void changed();

private:
    void publish();

    QList<Person> people_;
    Order order_ = Order::given;
    NameOrder nameOrder_;
    QStringList selectedIds_;
    ListModel<Person> candidates_{&Person::id};
    ListModel<Person> chosen_{&Person::id};
};

} // namespace jorvex
