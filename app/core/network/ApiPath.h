#pragma once

#include <QUrl>
#include <QVariant>

namespace jorvex {

/// An endpoint below the REST base. Only literals can shape the path: every other value is encoded into
/// exactly one segment or query value, and stays out of the log.
///
///     ApiPath("chat") / chatId / "members"
///     ApiPath("user/search").with("keyword", keyword).with("page", 1)
class ApiPath {
public:
    /// One or more fixed segments, with or without a leading slash.
    ApiPath(const char* route);

    ApiPath operator/(const char* route) const;
    /// An empty value, "." and ".." make the path invalid.
    ApiPath operator/(const QString& value) const;
    ApiPath operator/(std::integral auto value) const { return *this / QString::number(value); }
    /// Adds a query parameter: a text, a number or a boolean.
    [[nodiscard]] ApiPath with(const QString& key, const QVariant& value) const;
    /// Removes a query parameter and returns its value.
    QString take(const QString& key);

    /// A call with an invalid path fails without being sent.
    bool isValid() const { return valid_; }
    /// The encoded path, such as "/chat/a%2Fb/members".
    const QString& path() const { return path_; }
    /// The path with "*" for each value.
    const QString& forLog() const { return shape_; }
    QUrl url() const;

private:
    void appendRoute(const char* route);

    QString path_;
    QString shape_;
    QList<std::pair<QString, QString>> query_;
    bool valid_ = true;
};

} // namespace jorvex
