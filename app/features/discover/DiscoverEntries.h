#pragma once

#include "core/network/ApiClient.h"
#include "core/services/socket/WebSocketService.h"

#include <QColor>
#include <QQmlEngine>

namespace jorvex {

/// One link of the discover tab, as the operator configured it.
struct DiscoverEntry {
    Q_GADGET
    QML_VALUE_TYPE(discoverEntry)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(bool opens READ opens CONSTANT)

public:
    QString id;
    QString title;
    QString url;
    QString iconUrl;
    QColor accent;

    /// Only a web address with a host is handed to the browser.
    bool opens() const;
    /// A missing member reads as empty; the title falls back to the language's "Discover Entry".
    static DiscoverEntry fromJson(const QJsonObject& json);
    bool operator==(const DiscoverEntry&) const = default;
};

/// The entries of an answer's data: its objects with an address, in order. Throws JsonError for data that
/// is no list.
QList<DiscoverEntry> parseDiscoverEntries(const Json& data);

/// The discover tab's links, loaded on first use and again whenever the server announces a change.
class DiscoverEntries : public QObject {
    Q_OBJECT

public:
    DiscoverEntries(ApiClient& api, WebSocketService& socket);

    const QList<DiscoverEntry>& entries() const { return entries_; }
    /// Nothing has come yet, and a load is under way.
    bool isLoading() const { return loading_ && !loaded_ && !failed_; }
    bool isRefreshing() const { return loading_; }
    /// The latest load failed; the page offers a retry.
    bool hasFailed() const { return failed_; }
    void ensureLoaded();
    /// Never fails: a failure becomes the error state.
    Task<> refresh();

signals:
    void changed();

private:
    ApiClient& api_;
    QList<DiscoverEntry> entries_;
    bool loading_ = false;
    bool loaded_ = false;
    bool failed_ = false;
    int generation_ = 0;
};

extern const Provider<DiscoverEntries> discoverEntriesProvider;

} // namespace jorvex
