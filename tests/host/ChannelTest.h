#pragma once

#include "channel/Names.h"
#include "support/host/Host.h"

#include <QRasterWindow>

namespace jorvex::host {

using channel::MethodResult;

/// A window of one colour.
class PlainWindow : public QRasterWindow {
public:
    explicit PlainWindow(QColor colour) : colour_(colour) {}

    /// Puts the client area there, and waits until the screen shows it.
    void showAt(QRect area);

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect({}, size()), colour_); }

private:
    QColor colour_;
};

/// The real channels around a red main window.
class ChannelTest : public Test {
protected:
    ChannelTest() { serve(Desktop::create()); }

    void serve(std::unique_ptr<Desktop> desktop);
    Task<MethodResult> send(const QString& channel, const QString& method, const QVariant& arguments = {});
    MethodResult call(const QString& channel, const QString& method, const QVariant& arguments = {})
    {
        return await(send(channel, method, arguments));
    }

    QTemporaryDir folder;
    PlainWindow window{Qt::red};
    channel::Messenger messenger;
    std::optional<NativeChannels> channels;
};

/// "null", "true", "false", "12 bytes", "'text'", "code: message" or "not implemented".
QString describe(const MethodResult& result);

/// What the screen shows at a physical pixel, as "#rrggbb".
QString screenColour(QPoint point);
QImage filled(QSize size, QColor colour);
QByteArray encoded(const QImage& picture, const char* format);
QByteArray rgbaOf(const QImage& picture);
QString writeFile(const QString& path, const QByteArray& bytes);

} // namespace jorvex::host
