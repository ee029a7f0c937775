/*
 * Downloads the contacts page after page and drops those whose stable key was already seen. The
 * first request also shows whether the server accepts paging: if it fails, one request without
 * parameters is tried. Later failures throw, and the contacts gathered so far are discarded.
 */
#include "domain/contacts/book/ContactDownload.h"

namespace jorvex {
namespace {

constexpr auto listRoute = "contact/list";
constexpr int pageSize = 500;

std::runtime_error pageUnavailable(int page)
{
    return std::runtime_error(QString("Contact page %1 unavailable").arg(page).toStdString());
}

/// For a server that refuses the paging parameters.
Task<QList<ContactItem>> fetchUnpaged(ApiClient* api)
{
    const auto response = co_await api->get(listRoute, {.fresh = true});
    if (!response.isSuccess() || !response.data["list"].isArray())
        throw pageUnavailable(1);
    co_return response.data["list"].list(&ContactItem::fromJson);
}

} // namespace

Task<QList<ContactItem>> fetchAllContacts(const QObject*, ApiClient* api)
{
    QList<ContactItem> contacts;
    QSet<QString> keys;
    for (int page = 1;; ++page) {
        const auto response = co_await api->get(
            ApiPath(listRoute).with("page", page).with("page_size", pageSize), {.fresh = true});
        if (!response.isSuccess() || !response.hasData()) {
            if (page > 1)
                throw pageUnavailable(page);
            co_return co_await fetchUnpaged(api);
        }
        if (!response.data["list"].isArray())
            throw std::runtime_error("Invalid contact list");

        const auto listed = response.data["list"].list(&ContactItem::fromJson);
        // Remembered before the page is added, to tell below whether it brought anyone new.
        // Without that test, a server repeating one full page could keep the loop running forever.
        const auto known = contacts.size();
        for (const auto& contact : listed) {
            if (!keys.contains(contact.stableKey()))
                contacts.append(contact);
            keys.insert(contact.stableKey());
        }
        // A page with nobody new on it comes from a server that ignores the page number.
        const auto total = response.data["total"].tryNumber();
        // With a total of 1000, two full pages of new contacts end the loop; without a total, a
        // third request has to show the end.
        if (listed.size() < pageSize || contacts.size() == known ||
            (total && contacts.size() >= std::trunc(*total)))
            co_return contacts;
    }
}

} // namespace jorvex
