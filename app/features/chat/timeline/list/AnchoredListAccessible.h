#pragma once

#include "shared/views/layout/ViewportAccessible.h"

namespace jorvex {

class AnchoredList;

/// What accessibility clients are told of a conversation's list: the rows that wait out of the way beyond its
/// edges for a message to show are left out, as a scrolling view leaves out what lies beyond its own, and the
/// objects of the rows in view are served from the top down.
class AnchoredListAccessible : public ViewportAccessible {
public:
    explicit AnchoredListAccessible(AnchoredList& list);

    /// Stands before the toolkit's interface for every such list.
    static void install();

private:
    /// Ends the interface's connections with it.
    QObject watch_;
};

} // namespace jorvex
