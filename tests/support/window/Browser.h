#pragma once

#include <QDesktopServices>
#include <QUrl>

namespace jorvex {

/// Takes the place of the browser while it lives.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    Q_INVOKABLE void open(const QUrl& url) { opened << url.toString(); }

    QStringList opened;
};

} // namespace jorvex
