#include "bootstrap/ProfileInUse.h"

#include "core/i18n/AppLocalizations.h"
#include "core/theme/ThemeModeNotifier.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>

namespace jorvex {
namespace {

/// The toolkit's own controls only: the application's views need its services, which would open the
/// profile. So does the theme, whose surface, text, control and accent colours are repeated here.
constexpr char windowSource[] = R"(
import QtQuick
import QtQuick.Controls.Basic

ApplicationWindow {
    id: window
    required property string message
    required property string button
    required property bool dark
    title: "Jorvex"
    palette.window: dark ? "#121214" : "#FFFFFF"
    palette.windowText: dark ? "#FFFFFF" : "#333333"
    palette.button: dark ? "#2A2A2E" : "#E9E9E9"
    palette.buttonText: dark ? "#FFFFFF" : "#333333"
    palette.mid: dark ? "#3A3D3C" : "#D5D9D7"
    palette.highlight: dark ? "#4CC38A" : "#238659"
    flags: Qt.Dialog
    width: 420
    height: content.implicitHeight + 48
    visible: true

    Column {
        id: content
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 20

        Label {
            width: parent.width
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Button {
            anchors.right: parent.right
            text: window.button
            focus: true
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEscapePressed: window.close()
        }
    }
}
)";

} // namespace

QString profileInUseText(AppLanguage language)
{
    return pickText(
        "Jorvex 的这份数据正由另一处的 Jorvex 使用，也许在另一台电脑上。请先在那里退出，再在这里打开。",
        "Jorvex 的這份資料正由另一處的 Jorvex 使用，也許在另一台電腦上。請先在那裡結束，再在這裡開啟。",
        "This Jorvex data is in use by Jorvex elsewhere, perhaps on another computer. Quit it there "
        "first, then open it here.",
        language);
}

void tellThatTheProfileIsInUse(const QString& preferencesFile)
{
    // Read only: a settings object that nobody changes writes nothing.
    const QSettings preferences(preferencesFile, QSettings::IniFormat);
    const auto language = languageFromCode(preferences.value("app_language").toString());
    setCurrentLanguage(language);
    // The system's look is the host's to tell, and the host has not asked the desktop yet: that choice keeps
    // the toolkit's light one.
    const bool dark = themeModeNamed(preferences.value(themeModePreferenceKey).toString()) == ThemeMode::dark;

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(windowSource, QUrl("qrc:/ProfileInUse.qml"));
    const std::unique_ptr<QObject> window(component.createWithInitialProperties(
        {{"message", profileInUseText(language)}, {"button", localized("ok")}, {"dark", dark}}));
    auto* shown = qobject_cast<QQuickWindow*>(window.get());
    if (!shown)
        return;
    QEventLoop loop;
    QObject::connect(shown, &QWindow::visibleChanged, &loop, [&](bool visible) {
        if (!visible)
            loop.quit();
    });
    if (shown->isVisible())
        loop.exec();
}

} // namespace jorvex
