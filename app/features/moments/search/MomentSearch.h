#pragma once

#include "core/services/moments/Moment.h"

namespace jorvex {

/// The posts of a search's reply: its data is the list itself, or a map whose "list" is the list. Any other
/// shape holds none; a "list" that is no list, or a row that is no object, throws.
QList<Moment> momentSearchResults(const Json& data);

/// The six searches that the page suggests, in the interface language.
QStringList trendingMomentSearches();

} // namespace jorvex
