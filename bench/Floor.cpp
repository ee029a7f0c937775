// What Qt Quick costs by itself: a window with one button, or, given a number of rows, a plain list of
// wrapped texts that it scrolls through.

#include "bench/Measuring.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

constexpr auto button = R"(
    import QtQuick
    import QtQuick.Controls.Basic
    Item { anchors.fill: parent; Button { anchors.centerIn: parent; text: "Login" } }
)";

// Row heights vary, so that the view has to measure them: row 7 repeats the English sentence three
// times, row 9 the Chinese one five times. Laid out from the bottom up, the list starts where
// scrollFrames needs it.
constexpr auto list = R"(
    import QtQuick
    ListView {
        anchors.fill: parent
        verticalLayoutDirection: ListView.BottomToTop
        delegate: Text {
            required property int index
            width: 520
            padding: 12
            font.pixelSize: 15
            renderType: Text.NativeRendering
            wrapMode: Text.Wrap
            text: `${index} ` + (index % 3 ? "Shall we meet at the station at nine? " : "明天九点在车站见面好吗？").repeat(1 + index % 5)
        }
    }
)";

} // namespace

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    // A missing or unreadable argument gives 0, which selects the button.
    const int rows = QGuiApplication::arguments().value(1).toInt();
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(rows ? QSize(1100, 720) : QSize(430, 620));

    QQmlComponent component(&engine);
    component.setData(rows ? list : button, {});
    const std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item)
        qFatal("%s", qPrintable(component.errorString()));
    // This sets only the visual parent; the unique_ptr still owns the item and destroys it before
    // the window and the engine.
    item->setParentItem(window.contentItem());
    window.show();
    if (!rows)
        return QGuiApplication::exec();

    item->setProperty("model", rows);
    // The first frame creates the visible rows, so it is drawn before the timing starts.
    jorvex::bench::drawFrame(window);
    jorvex::bench::scrollFrames(*item).report();
}
