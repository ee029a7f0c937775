/*
 * Gives the view tests a QML engine, a small window and a way to create a view from a piece of QML
 * and read its pixels. A test calls create(), which places the view in the window and keeps it
 * alive, and then frame() or colorAt().
 */
#pragma once

#include "support/media/MediaTest.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace jorvex {

/// One view in a white window of 200 by 200.
class SceneTest : public MediaTest {
protected:
    SceneTest()
    {
        engine_.addImportPath("qrc:/qml");
        window_.resize(200, 200);
        window_.show();
    }

    QObject& create(const QByteArray& qml, const QVariantMap& properties = {})
    {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick; import Jorvex.Media; import Jorvex.People\n" + qml,
                          QUrl("qrc:/Scene.qml"));
        auto* view = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        // Errors in the QML become an exception with the engine's text, so the test fails with the
        // reason.
        if (!view)
            throw std::runtime_error(component.errorString().toStdString());
        // This sets the visual parent only; views_ stays the owner. An object that is no item,
        // such as a VideoSource, is just kept.
        if (auto* item = qobject_cast<QQuickItem*>(view))
            item->setParentItem(window_.contentItem());
        return *views_.emplace_back(view);
    }

    QImage frame() { return window_.grabWindow(); }
    QString colorAt(int x, int y) { return frame().pixelColor(x, y).name(); }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    // Declared last, so the views are destroyed before the window and the engine they depend on.
    std::vector<std::unique_ptr<QObject>> views_;
};

} // namespace jorvex
