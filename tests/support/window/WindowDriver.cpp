#include "support/window/WindowDriver.h"

#include "support/window/AnimationClock.h"
#include "support/window/KeyStrokes.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QTest>
#include <QTextDocumentFragment>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <iostream>

namespace jorvex {
namespace {

QString visibleText(QQuickItem& item)
{
    if (item.inherits("jorvex::MessageTextItem") || item.inherits("jorvex::EmojiTextItem"))
        return item.property("text").toString();
    if (!item.inherits("QQuickText") && !item.inherits("QQuickTextInput") && !item.inherits("QQuickTextEdit"))
        return {};
    if (item.inherits("QQuickTextInput"))
        return item.property("displayText").toString();
    const auto text = item.property("text").toString();
    const int format = item.property("textFormat").toInt();
    constexpr int styledText = 4;
    const bool isRich = format == Qt::RichText || format == styledText;
    return isRich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString accessibleName(QQuickItem& item)
{
    for (const auto* child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("name").toString();
    }
    return {};
}

/// What a reader hears first of a control that it is told of as a list of what the texts inside it show,
/// such as a conversation's row ("Bob, Hi, 10:17, 1 unread"): a user and a reader find the row by that. A
/// text of its own is found by the whole of it.
QString saidFirst(QQuickItem& item, const QString& name)
{
    if (!visibleText(item).isEmpty())
        return {};
    for (const auto& separator : {QStringLiteral(", "), QStringLiteral("\uff0c")}) {
        if (const auto end = name.indexOf(separator); end > 0)
            return name.left(end);
    }
    return {};
}

bool isNamed(QQuickItem& item, const QString& name)
{
    const auto spoken = accessibleName(item);
    return std::ranges::any_of(
        std::array{item.objectName(), visibleText(item), spoken, saidFirst(item, spoken)},
        [&](const QString& own) {
            return name.endsWith('*') ? !own.isEmpty() && own.startsWith(name.chopped(1)) : own == name;
        });
}

/// The part of the item that its clipping ancestors and the window let through, in window coordinates.
QRectF shownRect(const QQuickItem& item)
{
    // A TextEdit's bounds are those of its text, of which there may be none.
    auto rect =
        item.mapRectToScene(item.inherits("QQuickTextEdit") ? QRectF({}, item.size()) : item.boundingRect());
    for (auto* ancestor = item.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->clip() || !ancestor->parentItem())
            rect &= ancestor->mapRectToScene(ancestor->boundingRect());
    }
    return rect;
}

/// The showing items below `root`, those painted last first.
void collect(QQuickItem& root, QList<QQuickItem*>& items)
{
    std::multimap<qreal, QQuickItem*> byDepth;
    for (auto* child : root.childItems())
        byDepth.emplace(child->z(), child);
    for (auto entry = byDepth.rbegin(); entry != byDepth.rend(); ++entry) {
        auto& child = *entry->second;
        // The tooltip repeats the name of the control beneath the pointer, and shows once the pointer has
        // rested for a while of real time: a target found there would depend on the machine's speed.
        if (!child.isVisible() || child.opacity() == 0 || child.objectName() == "tooltip")
            continue;
        collect(child, items);
        if (!shownRect(child).isEmpty())
            items.append(&child);
    }
}

QList<QQuickItem*> showingIn(QQuickItem& root)
{
    QList<QQuickItem*> items;
    collect(root, items);
    return items;
}

/// The window's `Theme`. Its module declares it in its qmldir, so only an import in the window's engine finds
/// it.
QObject* themeOf(QQuickWindow& window)
{
    static QPointer<QQmlEngine> knownEngine;
    static QPointer<QObject> theme;
    // The window made its content item itself: only what the engine made below it knows the engine.
    QQmlEngine* engine = nullptr;
    for (const auto* child : window.contentItem()->childItems())
        engine = engine ? engine : qmlEngine(child);
    if (!engine)
        return nullptr;
    if (engine != knownEngine || !theme) {
        QQmlComponent probe(engine);
        probe.setData(
            // A window of a test's own may have no theme: typeof asks without raising an error.
            "import QtQml\nimport Jorvex.Theme\n"
            "QtObject { readonly property QtObject theme: typeof Theme === 'undefined' ? null : Theme }",
            QUrl());
        const std::unique_ptr<QObject> made(probe.create());
        knownEngine = engine;
        theme = made ? made->property("theme").value<QObject*>() : nullptr;
    }
    return theme;
}

/// Whether the look has finished turning light or dark: until then every colour is a mix of the two.
bool themeHasSettled(QQuickWindow& window)
{
    auto* theme = themeOf(window);
    return !theme || theme->property("darkness").toReal() == (theme->property("dark").toBool() ? 1 : 0);
}

/// Whether every page, dialog and sheet has finished coming in.
bool entrancesHaveEnded(QQuickWindow& window)
{
    const auto items = window.contentItem()->findChildren<QQuickItem*>();
    return std::ranges::none_of(items, [](const QQuickItem* item) {
        const auto entrance = item->property("entrance");
        return entrance.isValid() && entrance.toReal() < 1;
    });
}

/// Whether every picture has finished loading, or failed to.
bool picturesHaveLoaded(QQuickWindow& window)
{
    constexpr int loading = 2;
    const auto items = window.contentItem()->findChildren<QQuickItem*>();
    return std::ranges::none_of(items, [](const QQuickItem* item) {
        return item->inherits("QQuickImageBase") && item->property("status").toInt() == loading;
    });
}

/// What can move in the window and the theme: animations of QML (those of behaviours too) and of C++,
/// transitions and flickables. A spinner that turns for ever is no motion that ends, and does not count;
/// nor does a sequence with a pause in it, which is a stay on the Clock rather than a motion.
QList<QPointer<QObject>> movers(QQuickWindow& window)
{
    QList<QPointer<QObject>> found;
    QSet<QObject*> seen;
    // A view that a navigator or a loader made may belong to no object of the window, only to its items.
    const std::function<void(QObject*)> gather = [&](QObject* object) {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        if (object->inherits("QQuickAbstractAnimation") || object->inherits("QAbstractAnimation") ||
            object->inherits("QQuickTransition") || object->inherits("QQuickFlickable") ||
            object->inherits("QQuickBehavior"))
            found.append(object);
        for (auto* child : object->children())
            gather(child);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (auto* child : item->childItems())
                gather(child);
        }
    };
    gather(&window);
    gather(window.contentItem());
    gather(themeOf(window));
    return found;
}

bool moves(const QObject& object)
{
    if (object.inherits("QQuickFlickable"))
        return object.property("moving").toBool();
    if (object.inherits("QQuickTransition"))
        return object.property("running").toBool();
    if (object.inherits("QQuickBehavior")) {
        // Its animation does not say that it runs; the property has not yet reached the value it is headed
        // for.
        const auto heading = object.property("targetValue");
        const auto target = object.property("targetProperty").value<QQmlProperty>();
        return object.property("enabled").toBool() && heading.isValid() && target.isValid() &&
               target.read() != heading;
    }
    if (const auto* animation = qobject_cast<const QAbstractAnimation*>(&object))
        return animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0;
    // A sequence that holds a pause is something's stay, such as a toast's, and keeps the Clock's time.
    const auto holdsAStay = [&] {
        const auto children = object.findChildren<QObject*>();
        return std::ranges::any_of(
            children, [](const QObject* child) { return child->inherits("QQuickPauseAnimation"); });
    };
    return object.property("running").toBool() && !object.property("paused").toBool() &&
           object.property("loops").toInt() >= 0 && !holdsAStay();
}

/// Whether the window's content has taken the size that the window was last given. The window system passes
/// a new size on only later, the more so on a busy machine: until then the content is laid out for the old
/// one, and a target found in it is no longer where the window will draw it. A hidden window draws nothing.
bool hasTakenItsSize(QQuickWindow& window)
{
    return !window.isVisible() || window.contentItem()->size() == QSizeF(window.size());
}

/// Plays the window's animations to their end a frame at a time, and lays out what waits for it, until
/// nothing is left to move or to lay out. Tells whether it got there within a minute of animation, and
/// whether it was there already.
bool comeToRest(QQuickWindow& window, bool* wasAtRest = nullptr)
{
    auto& clock = AnimationClock::instance();
    clock.catchUp();
    const auto stillMoving = [](QList<QPointer<QObject>>& objects) {
        objects.removeIf([](const QPointer<QObject>& object) { return !object || !moves(*object); });
        return !objects.isEmpty();
    };
    constexpr int frameLimit = 60'000 / AnimationClock::frame.count();
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (wasAtRest)
            *wasAtRest = frame == 0;
        if (QQuickTest::qIsPolishScheduled(&window)) {
            // Grabbing lays out and draws a frame now, however busy the machine is.
            window.grabWindow();
            continue;
        }
        auto moving = movers(window);
        if (!stillMoving(moving))
            return true;
        // A frame as a display shows it: the animations move, then what they moved is laid out.
        for (; stillMoving(moving) && frame < frameLimit; ++frame) {
            clock.step();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (QQuickTest::qIsPolishScheduled(&window))
                window.grabWindow();
        }
    }
    return false;
}

} // namespace

WindowDriver::WindowDriver(QQuickWindow& window) : window_(&window)
{
    AnimationClock::instance();
}

void WindowDriver::finishAnimations() const
{
    comeToRest(*window_);
}

QList<QQuickItem*> WindowDriver::findAll(const QString& target) const
{
    comeToRest(*window_);
    QList<QQuickItem*> scopes{window_->contentItem()};
    for (const auto& name : target.split(" > ")) {
        QList<QQuickItem*> matches;
        for (auto* scope : scopes) {
            for (auto* item : showingIn(*scope)) {
                if (isNamed(*item, name) && !matches.contains(item))
                    matches.append(item);
            }
        }
        scopes = matches;
    }
    return scopes;
}

QQuickItem* WindowDriver::find(const QString& target) const
{
    return findAll(target).value(0);
}

QQuickItem& WindowDriver::item(const QString& target) const
{
    QQuickItem* found = nullptr;
    bool resting = false;
    const bool settled = waitUntil([&] {
        resting = quiet_() && hasTakenItsSize(*window_) && comeToRest(*window_);
        if (resting) {
            // What is ready to run may start more work or move things: the window is at rest once running
            // it changes nothing.
            Clock::advance(0ms);
            settle();
            bool wasAtRest = false;
            resting = quiet_() && comeToRest(*window_, &wasAtRest) && wasAtRest && quiet_() &&
                      hasTakenItsSize(*window_);
        }
        found = find(target);
        return found && resting;
    });
    if (!settled)
        giveUp((found && !resting ? "never came to rest: " : "never showed: ") + target);
    return *found;
}

void WindowDriver::waitUntilGone(const QString& target) const
{
    if (!waitUntil([&] { return !shows(target); }))
        giveUp("never went: " + target);
}

void WindowDriver::resize(int width, int height) const
{
    window_->resize(width, height);
    // The window takes the size at once, its content only once the window manager has passed the change on.
    if (!waitUntil([&] { return window_->contentItem()->size() == QSizeF(window_->size()); }))
        giveUp(QString("never took the size %1x%2").arg(width).arg(height));
    comeToRest(*window_);
}

QString WindowDriver::textOf(const QString& target) const
{
    auto* found = find(target);
    if (!found)
        return {};
    const auto own = visibleText(*found);
    return own.isEmpty() ? texts(target).join(' ') : own;
}

QStringList WindowDriver::texts(const QString& within) const
{
    comeToRest(*window_);
    QStringList texts;
    auto* scope = within.isEmpty() ? window_->contentItem() : find(within);
    for (auto* item : scope ? showingIn(*scope) : QList<QQuickItem*>()) {
        const bool isIcon = QByteArrayView(item->metaObject()->className()).startsWith("Icon_");
        if (const auto text = visibleText(*item); !text.isEmpty() && !isIcon)
            texts.prepend(text);
    }
    return texts;
}

QRectF WindowDriver::rectOf(const QString& target) const
{
    auto& found = item(target);
    return found.mapRectToScene(found.boundingRect());
}

QStringList WindowDriver::orderShown(const QString& list, const QStringList& texts) const
{
    QList<std::pair<qreal, QString>> rows;
    for (const auto& text : texts) {
        if (shows(list + " > " + text))
            rows.append({rectOf(list + " > " + text).top(), text});
    }
    std::ranges::sort(rows);
    QStringList order;
    for (const auto& row : std::as_const(rows))
        order.append(row.second);
    return order;
}

QPoint WindowDriver::centerOf(const QString& target) const
{
    return shownRect(item(target)).center().toPoint();
}

void WindowDriver::click(const QString& target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) const
{
    if (!waitUntil([&] { return item(target).isEnabled(); }))
        giveUp("stayed disabled: " + target);
    const auto point = centerOf(target);
    QTest::mouseMove(window_, point);
    QTest::mouseClick(window_, button, modifiers, point);
    settle();
}

void WindowDriver::doubleClick(const QString& target) const
{
    QTest::mouseDClick(window_, Qt::LeftButton, {}, centerOf(target));
    settle();
}

void WindowDriver::hover(const QString& target) const
{
    QTest::mouseMove(window_, centerOf(target));
    settle();
}

void WindowDriver::wheel(const QString& target, int notches) const
{
    const auto point = centerOf(target);
    QWheelEvent event(point, window_->mapToGlobal(point), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window_, &event);
    settle();
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    if (!sendKeys(*window_, {{key, modifiers}}))
        giveUp("the window never had the key " + QKeySequence(key | modifiers).toString());
    settle();
}

void WindowDriver::type(const QString& text) const
{
    QList<KeyStroke> strokes;
    for (const char32_t character : text.toUcs4()) {
        const auto key = character < 0x80 ? QTest::asciiToKey(char(character)) : Qt::Key_unknown;
        strokes.append({key, {}, QString::fromUcs4(&character, 1)});
    }
    if (!sendKeys(*window_, strokes))
        giveUp("the window never had all the keys of " + text);
    settle();
}

void WindowDriver::fill(const QString& target, const QString& text) const
{
    click(target);
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press(Qt::Key_Backspace);
    type(text);
}

void WindowDriver::screenshot(const QString& name) const
{
    if (!qEnvironmentVariableIsSet("JORVEX_SCREENSHOTS"))
        return;
    waitUntil([&] {
        return quiet_() && comeToRest(*window_) && themeHasSettled(*window_) &&
               entrancesHaveEnded(*window_) && picturesHaveLoaded(*window_);
    });
    saveWindow(name);
}

QString WindowDriver::saveWindow(const QString& name) const
{
    const QDir folder(
        qEnvironmentVariable("JORVEX_SCREENSHOTS", QCoreApplication::applicationDirPath() + "/failures"));
    folder.mkpath(".");
    const auto path = folder.absoluteFilePath(name + ".png");
    window_->grabWindow().save(path);
    return path;
}

void WindowDriver::giveUp(const QString& what) const
{
    throw std::runtime_error((what + "\nShowing: " + texts().join(" | ").left(3000)).toStdString());
}

} // namespace jorvex
