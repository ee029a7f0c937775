#pragma once

#include "core/router/PageState.h"

#include <optional>

namespace jorvex {

/// The about page's version line for the running package, or none when the package names no version.
std::optional<QString> aboutPageVersion(const QString& version, const QString& buildNumber);

/// The about page: the running package, which tells its version before the page shows, and sharing the
/// product.
class AboutPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// The package could not tell its version: the page shows the product's own name and no update.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    /// The product's own name, whatever the server calls it.
    Q_PROPERTY(QString productName READ productName CONSTANT)

public:
    bool hasFailed() const { return !version_; }
    QString versionLine() const;
    static QString productName();

    Q_INVOKABLE static void share(const QString& name);

private:
    void start() override;

    std::optional<QString> version_;
};

} // namespace jorvex
