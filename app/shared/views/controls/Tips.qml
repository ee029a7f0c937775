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

    // A tip on show follows its item's text, so that it changes with the language.
    function follow(item: Item, tip: string) {
        if (target === item)
            tip === "" ? withdraw(item) : text = tip;
    }

    function withdraw(item: Item) {
        if (target === item)
            target = null;
    }
}
