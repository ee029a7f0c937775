/*
 * Reads the theme's colours through a small QML probe in the running client and measures the
 * contrast of each listed text colour on six grounds, first in the light look and then in the dark
 * one.
 */
#include "support/journey/Journey.h"
#include "support/window/Contrast.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace jorvex {
namespace {

using ThemeContrast = Journey;

// Secondary and faint text (times, hints, placeholders) must stay legible on every ground that text lies on.
TEST_F(ThemeContrast, SecondaryTextStaysLegibleOnEveryGround)
{
    startClient();
    auto* engine = qmlEngine(&item("username"));
    ASSERT_TRUE(engine);
    // The probe uses the client's own engine because QML singletons belong to an engine; another
    // engine could hold a separate theme that setTheme does not reach.
    QQmlComponent probe(engine);
    probe.setData("import QtQml\nimport Jorvex.Theme\nQtObject { readonly property QtObject theme: Theme }",
                  {});
    const std::unique_ptr<QObject> made(probe.create());
    ASSERT_TRUE(made) << probe.errorString().toStdString();
    const auto* theme = made->property("theme").value<QObject*>();
    const auto colour = [&](const char* name) { return theme->property(name).value<QColor>(); };

    const struct {
        ThemeMode look;
        QList<const char*> texts;
    } looks[] = {{ThemeMode::light, {"secondaryText"}}, {ThemeMode::dark, {"secondaryText", "faintText"}}};
    for (const auto& [look, texts] : looks) {
        setTheme(look);
        // Colours are read only once darkness has reached its end value, 1 or 0, so none is
        // measured halfway through the change of look.
        ASSERT_EVENTUALLY(theme->property("darkness").toReal(), look == ThemeMode::dark ? 1.0 : 0.0);
        for (const auto* text : texts) {
            for (const auto* ground : {"background", "surface", "card", "sheet", "menu", "field"}) {
                SCOPED_TRACE(QString("%1 on %2, %3").arg(text, ground).arg(int(look)).toStdString());
                EXPECT_GE(contrast(colour(text), colour(ground)), 3.0);
            }
        }
    }
}

} // namespace
} // namespace jorvex
