pragma Singleton
import QtQuick

// The one tooltip of the window: which item offers it, and its text. TipView draws it.
QtObject {
    property Item target
    property string text

    function offer(item: Item, tip: string) {
        if (tip === "")
            return;
        text = tip;
        target = item;
    }

    function withdraw(item: Item) {
        if (target === item)
            target = null;
    }
}
