/*
 * Keeps the people and the selected ids, and derives from them the two models that the views show.
 * Both setPeople and toggle change this state and then publish, which rebuilds both models in
 * full. Selected ids without a person in the list still count in selectedCount, but have no row
 * and no name among the chosen.
 */
#include "shared/people/picker/PeoplePicker.h"

#include "shared/people/picker/NameOrder.h"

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
    if (order == Order::byInitial)
        nameOrder_.sortListed(people_, &Person::name, &Person::id);
    publish();
}

void PeoplePicker::toggle(const QString& id)
{
    if (!selectedIds_.removeOne(id))
        selectedIds_.append(id);
    publish();
}

void PeoplePicker::publish()
{
    QList<Person> candidates;
    QMap<qsizetype, Person> chosen;
    QString lastLetter;
    for (auto person : std::as_const(people_)) {
        // The rank is the place in the selection. The map sorts by it, so the chosen come out in
        // that order although the people are walked in theirs.
        const auto rank = selectedIds_.indexOf(person.id);
        person.selected = rank >= 0;
        if (person.selected)
            chosen.insert(rank, person);
        // This must come after the chosen are gathered, or a search would drop them from the
        // chosen row.
        if (!person.matches)
            continue;
        if (order_ == Order::byInitial) {
            const auto letter = directoryLetter(person.name);
            // Relies on sortListed having put equal letters together. Hidden people were skipped
            // above, so the heading falls on the first one who is visible.
            if (std::exchange(lastLetter, letter) != letter)
                person.heading = letter;
        }
        candidates.append(person);
    }
    candidates_.assign(candidates);
    chosen_.assign(chosen.values());
    emit changed();
}

} // namespace jorvex
