#include "core/theme/ThemeSource.h"

#include "core/platform/AppLifecycle.h"
#include "core/theme/ThemeModeNotifier.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace jorvex {
namespace {

/// Every icon is one square glyph; a name without a ligature comes out as a row of letters.
bool isLigature(const QString& name)
{
    constexpr int size = 24;
    QFont font(ThemeSource::iconFont());
    font.setPixelSize(size);
    return qAbs(QFontMetricsF(font).horizontalAdvance(name) - size) < 1;
}

} // namespace

ThemeSource::ThemeSource(QObject* parent) : QObject(parent)
{
    connect(&themeModeProvider(), &ThemeModeNotifier::changed, this, &ThemeSource::darkChanged);
    connect(&appLifecycleProvider(), &AppLifecycle::stateChanged, this, &ThemeSource::awakeChanged);
}

bool ThemeSource::prefersReducedMotion()
{
    return QAccessible::isActive();
}

bool ThemeSource::isDark() const
{
    return themeModeProvider().isDark();
}

bool ThemeSource::isAwake() const
{
    return appLifecycleProvider().state() != AppLifecycleState::hidden;
}

QString ThemeSource::iconFont()
{
    static const auto family = [] {
        // No text can use the family before it has been named here, so nothing needs to know of the change.
        // Told, every window would drop all its font engines at its next frame and lay out every text again.
        const QSignalBlocker quiet(QCoreApplication::instance());
        return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(":/fonts/icons.ttf"))
            .value(0);
    }();
    return family;
}

QColor ThemeSource::mix(const QColor& from, const QColor& to, qreal share) const
{
    if (share <= 0 || share >= 1)
        return share <= 0 ? from : to;
    const auto between = [share](float a, float b) { return std::lerp(a, b, float(share)); };
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()), between(from.alphaF(), to.alphaF()));
}

QColor ThemeSource::fade(QColor color, qreal opacity) const
{
    color.setAlphaF(float(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QFont ThemeSource::editorFont(int pixelSize)
{
    QFont font(QGuiApplication::font().families());
    font.setPixelSize(pixelSize);
    return font;
}

QString ThemeSource::iconText(const QString& name)
{
    static QHash<QString, bool> known{{QString(), true}};
    auto found = known.constFind(name);
    if (found == known.cend())
        found = known.insert(name, isLigature(name));
    if (*found)
        return name;
    qWarning().noquote() << "[Uncaught] The icon font has no icon named" << name;
    return "help_outline";
}

} // namespace jorvex
