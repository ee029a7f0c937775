#pragma once

#include "core/router/PageState.h"

#include <optional>

namespace jorvex {

/// The about page's version line for the running package, or none when the package names no version.
std::optional<QString> aboutPageVersion(const QString& version, const QString& buildNumber);

/// The about page: the running package as it reads once the page starts, and sharing the product.
class AboutPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// The package has not been read yet.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    /// The package could not tell its version: the page shows the product's own name and no update.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    /// The product's own name, whatever the server calls it.
    Q_PROPERTY(QString productName READ productName CONSTANT)

public:
    bool isLoading() const { return loading_; }
    bool hasFailed() const { return !loading_ && !version_; }
    QString versionLine() const;
    static QString productName();

    Q_INVOKABLE static void share(const QString& name);

private:
    void start() override;

    bool loading_ = true;
    std::optional<QString> version_;
};

} // namespace jorvex
