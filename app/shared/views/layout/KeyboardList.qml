import QtQuick
import QtQuick.Templates as T
import Jorvex.Views

// A ScrollList that Tab enters and leaves once: one row is its stop, and the arrow keys, Home and End walk its
// rows in their order on screen, each brought in whole. What takes the keyboard's focus in it, a row or what
// stands above or below them, is brought in too, and a stop that scrolls out of view while the focus is
// elsewhere gives way to a row that shows, so that Tab never lands on something the user cannot see.
//
// Each delegate has `index`, names the control that takes its focus in `focusTarget` (null for a row without
// one), lets that control take Tab (by its `focusPolicy`) only while it is the list's `stop`, which it says in
// `tabStop`, and lets go of the focus when it stops being the stop (see `letGo`), since a delegate is made for
// some rows and used again for others.
ScrollList {
    id: list

    // Whether the rows take the keyboard as said above. A list whose rows each hold several controls leaves Tab
    // to them and the arrow keys alone.
    property bool walksRows: true
    // The row that the keyboard was last at. Not the list's current index: the list gives its current row
    // the focus itself, as from nowhere, and that takes the ring away from the row that Tab or a key gave it.
    property int lastFocused: 0
    // The role of the model's rows that says a row holds no control, such as the header of a section: the keys
    // pass over those rows. After a "!" it names the role that says a row holds one. The model is then one of
    // the app's, whose `get` gives a row by its index.
    property string passOver
    // The one row that Tab stops at, or -1 when no row has a control. Read again whenever the rows change.
    readonly property int stop: revision >= 0 ? stopFrom(lastFocused, 1) : -1
    // Counts the changes of the rows, which the binding of `stop` cannot see through the model's `get`.
    property int revision: 0

    // Whether the row at the index has a control.
    function takesFocus(index: int): bool {
        if (passOver === "")
            return true;
        if (passOver.startsWith("!"))
            return model.get(index)?.[passOver.slice(1)] ?? false;
        return !(model.get(index)?.[passOver] ?? true);
    }
    // The first row from the index on, in the direction, that has a control, or failing that the nearest one
    // the other way; -1 if there is none.
    function stopFrom(index: int, direction: int): int {
        if (count === 0)
            return -1;
        const from = Math.max(0, Math.min(index, count - 1));
        for (let row = from; row >= 0 && row < count; row += direction) {
            if (takesFocus(row))
                return row;
        }
        for (let row = from - direction; row >= 0 && row < count; row -= direction) {
            if (takesFocus(row))
                return row;
        }
        return -1;
    }
    // Gives the first row with a control from the index on, in the direction, the focus, as Tab would, and
    // shows it; at the first and the last of them, what stands above or below the rows shows too. The row's own
    // control takes it, not the next stop of the focus chain, which runs in the order in which the list made or
    // took up again its rows.
    function focusRow(index: int, direction: int) {
        let row = index;
        while (row >= 0 && row < count && !takesFocus(row))
            row += direction;
        if (row < 0 || row >= count)
            return;
        if (row === stopFrom(0, 1))
            positionViewAtBeginning();
        else if (row === stopFrom(count - 1, -1))
            positionViewAtEnd();
        else
            positionViewAtIndex(row, ListView.Contain);
        const control = itemAtIndex(row)?.focusTarget;
        if (!control)
            return;
        control.forceActiveFocus(Qt.TabFocusReason);
        lastFocused = row;
    }
    // The row, the header or the footer that holds the item, or null.
    function holderOf(item: Item): Item {
        while (item && item.parent !== contentItem)
            item = item.parent;
        return item;
    }
    // The index of the row that holds the item, or -1, also for what stands above or below the rows.
    function rowOf(item: Item): int {
        const holder = holderOf(item);
        if (!holder || holder === headerItem || holder === footerItem)
            return -1;
        return indexAt(holder.x + 1, holder.y + 1);
    }
    // Scrolls the list as little as it takes to show the item, which lies in it, whole. What stands above the
    // rows comes in with the top of the list. The list may place its rows anew as it scrolls, since it only
    // guesses the height of those it has not made: it looks again until the item shows.
    function showWhole(item: Item) {
        if (holderOf(item) === headerItem) {
            if (item.mapToItem(list, 0, 0).y < 0)
                positionViewAtBeginning();
        }
        for (let look = 0; look < 3; ++look) {
            const top = item.mapToItem(contentItem, 0, 0).y;
            if (top < contentY)
                contentY = Math.floor(top);
            else if (top + item.height > contentY + height)
                contentY = Math.ceil(Math.min(top, top + item.height - height));
            else
                return;
        }
    }
    // Called by a delegate whose control has just stopped being the stop: a row that is no longer the stop
    // lets the focus go, or Tab would stop there again and the next focus of the list would give it back, as
    // from nowhere. The toolkit keeps Tab on the control that has the focus, so one that still has it lets go
    // once the focus has left it; else, taken up again for another row, it would be a second stop.
    function letGo(control: Item) {
        if (!control)
            return;
        if (!control.activeFocus)
            control.focus = false;
        else if (!holding.includes(control))
            holding.push(control);
    }
    // The controls that stopped being the stop while they had the focus.
    property var holding: []
    function release() {
        const held = holding.filter(control => control && control.activeFocus);
        for (const control of holding) {
            if (!control || control.activeFocus || holderOf(control)?.tabStop)
                continue;
            control.focus = false;
            control.activeFocusOnTab = false;
        }
        holding = held;
    }
    // Whether the row lies whole in view.
    function shows(row: int): bool {
        const item = itemAtIndex(row);
        return item !== null && item.y >= contentY - 0.5 && item.y + item.height <= contentY + height + 0.5;
    }

    // The keys walk the rows from a row, or from the list itself once the row that had the focus has scrolled
    // away. From what stands above the rows, Down, Home and End go into them.
    Keys.onPressed: event => {
        if (!walksRows)
            return;
        const focused = list.Window.activeFocusItem;
        const inRows = focused === list || rowOf(focused) >= 0;
        const above = !inRows && holderOf(focused) === headerItem;
        event.accepted = true;
        if (event.key === Qt.Key_Down && (inRows || above))
            focusRow(above ? stop : stop + 1, 1);
        else if (event.key === Qt.Key_Up && inRows)
            focusRow(stop - 1, -1);
        else if (event.key === Qt.Key_Home && (inRows || above))
            focusRow(0, 1);
        else if (event.key === Qt.Key_End && (inRows || above))
            focusRow(count - 1, -1);
        else
            event.accepted = false;
    }

    // A stop scrolled out of view while the focus is elsewhere gives way to the first row that shows whole.
    onContentYChanged: {
        if (!walksRows || stop < 0 || shows(stop) || rowOf(list.Window.activeFocusItem) >= 0)
            return;
        // Below what stands above the rows, should that show.
        const below = headerItem ? Math.max(contentY, headerItem.y + headerItem.height) : contentY;
        const top = below < contentY + height ? indexAt(1, below + 1) : -1;
        if (top < 0)
            return;
        const row = stopFrom(shows(top) ? top : top + 1, 1);
        if (row >= 0)
            lastFocused = row;
    }
    // A row that takes the focus another way becomes the one that Tab comes back to, and what the keyboard gives
    // the focus comes into view.
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            if (list.holding.length > 0)
                list.release();
            const focused = list.Window.activeFocusItem;
            if (!list.holderOf(focused))
                return;
            const row = list.rowOf(focused);
            if (row >= 0)
                list.lastFocused = row;
            if ((focused as T.Control)?.visualFocus)
                list.showWhole(focused);
        }
    }
    // Tab takes the list's items in their order as children, and the list makes its rows as they come and as it
    // scrolls, after what stands above and below them: from above the list, Tab would pass over its stop.
    PlaceOrder { target: list.walksRows ? list.contentItem : null }
    // A model that is a plain array is given anew whenever it changes.
    Connections {
        target: list.model as QtObject
        ignoreUnknownSignals: true
        function onRowsInserted() { ++list.revision; }
        function onRowsRemoved() { ++list.revision; }
        function onRowsMoved() { ++list.revision; }
        function onModelReset() { ++list.revision; }
        function onDataChanged() { ++list.revision; }
    }
}
