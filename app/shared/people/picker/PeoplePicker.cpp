#include "shared/people/picker/PeoplePicker.h"

#include "shared/people/picker/NameInitial.h"

namespace jorvex {

QStringList PeoplePicker::chosenNames() const
{
    QStringList names;
    std::ranges::transform(chosen_.rows(), std::back_inserter(names), &Person::name);
    return names;
}

void PeoplePicker::setPeople(QList<Person> people, Order order)
{
    people_ = std::move(people);
    order_ = order;
    if (order == Order::byInitial) {
        std::ranges::sort(people_, {}, [this](const Person& person) {
            const auto initial = initialOf(person.name);
            return std::tuple(initial == '#', initial, person.name, person.id);
        });
    }
    publish();
}

void PeoplePicker::toggle(const QString& id)
{
    if (!selectedIds_.removeOne(id))
        selectedIds_.append(id);
    publish();
}

QChar PeoplePicker::initialOf(const QString& name)
{
    auto& initial = initials_[name];
    if (initial.isNull())
        initial = nameInitial(name);
    return initial;
}

void PeoplePicker::publish()
{
    QList<Person> candidates;
    QMap<qsizetype, Person> chosen;
    QChar lastInitial;
    for (auto person : std::as_const(people_)) {
        const auto rank = selectedIds_.indexOf(person.id);
        person.selected = rank >= 0;
        if (person.selected)
            chosen.insert(rank, person);
        if (!person.matches)
            continue;
        if (order_ == Order::byInitial &&
            std::exchange(lastInitial, initialOf(person.name)) != initialOf(person.name))
            person.heading = lastInitial;
        candidates.append(person);
    }
    candidates_.assign(candidates);
    chosen_.assign(chosen.values());
    emit changed();
}

} // namespace jorvex
