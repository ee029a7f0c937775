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

QString profileInUseText(ProfileInUse use, AppLanguage language)
{
    switch (use) {
    case ProfileInUse::elsewhere:
        // It may run on another computer that shares the folder, or on this one where this start cannot reach
        // it: in another session, a container or a sandbox.
        return pickText(
            "Jorvex 的这份数据正由另一个 Jorvex 使用，这里联系不到它：它可能在这台电脑上的另一个会话"
            "或容器里，也可能在共用这份数据的另一台电脑上。请先在那里退出，再在这里打开。",
            "Jorvex 的這份資料正由另一個 Jorvex 使用，這裡聯絡不到它：它可能在這台電腦上的另一個工作"
            "階段或容器裡，也可能在共用這份資料的另一台電腦上。請先在那裡結束，再在這裡開啟。",
            "This Jorvex data is in use by another Jorvex that cannot be reached from here: in another "
            "session or container on this computer, or on another computer that shares the data. "
            "Quit it there first, then open it here.",
            language);
    case ProfileInUse::notAnswering:
        return pickText("Jorvex 正在这份数据上运行，但没有响应。请等它恢复响应，或者结束它，再打开 Jorvex。",
                        "Jorvex 正在這份資料上執行，但沒有回應。請等它恢復回應，或者結束它，再開啟 Jorvex。",
                        "Jorvex is running on this data but does not respond. Wait until it responds, or end "
                        "it, then open Jorvex again.",
                        language);
    }
    return {};
}

void tellThatTheProfileIsInUse(ProfileInUse use, const QString& preferencesFile)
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
        {{"message", profileInUseText(use, language)}, {"button", localized("ok")}, {"dark", dark}}));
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
