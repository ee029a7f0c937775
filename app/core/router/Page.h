#pragma once

#include "core/async/Coordination.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace jorvex {

/// What a navigator shows: a view, its arguments, and how it appears.
struct Page {
    Q_GADGET
    QML_VALUE_TYPE(page)

public:
    enum class Presentation {
        /// Fills the navigator and hides what lies below.
        page,
        /// Centred over a dimmed barrier, at the view's implicit size as far as it fits.
        dialog,
        /// Rises from the bottom over a dimmed barrier, at the view's implicit height as far as it fits.
        sheet,
        /// Fills the navigator over a clear barrier and places its own content: menus and viewers.
        popup,
    };
    enum class Transition { standard, fade, none };

    /// "<QML module>/<type>", such as "Jorvex.Auth/LoginPage".
    QString view;
    /// Each sets the view's property of that name, if it has one; its state reads any other with argument()
    /// and names it. One that nothing takes is reported. "embedded", which the home shell gives every page
    /// that it hosts, is a hint: a view without an embedded form ignores it.
    QVariantMap arguments;
    Presentation presentation = Presentation::page;
    Transition transition = Transition::standard;
    /// The arguments that hold the interface's own texts, made in the language of the moment: a text, or a
    /// list of rows with a "label" or "title". They follow a change of language while the page is open.
    QStringList texts;
    /// Whether Escape and a click on the barrier close it.
    bool dismissible = true;
    /// A dialog, sheet or popup goes with the page that it was opened from, as what it asks about goes with
    /// that page. One that comes of an event, over whatever shows, stands alone.
    bool standsAlone = false;
    /// Cancelled when what it asks about ends, such as a meeting: it closes then as if dismissed, or shows
    /// nothing if that has already happened, since an answer would act on something that is no more.
    std::optional<CancelToken> endsWith;
    /// A root page is kept, and given the new arguments, when one of the same view and identity replaces it.
    /// Without an identity it is kept only if the arguments are equal.
    QString identity;

    bool isNull() const { return view.isEmpty(); }
    bool operator==(const Page&) const = default;
};

inline Page dialogPage(const QString& view, const QVariantMap& arguments = {})
{
    return {view, arguments, Page::Presentation::dialog};
}

inline Page sheetPage(const QString& view, const QVariantMap& arguments = {})
{
    return {view, arguments, Page::Presentation::sheet};
}

inline Page popupPage(const QString& view, const QVariantMap& arguments = {})
{
    return {view, arguments, Page::Presentation::popup};
}

/// Where the view of that name lies in the resources.
QUrl viewUrl(const QString& view);

} // namespace jorvex
