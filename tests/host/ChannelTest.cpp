#include "host/ChannelTest.h"

#include <QBuffer>
#include <QScreen>

namespace jorvex::host {

void PlainWindow::showAt(QRect area)
{
    setGeometry(area);
    setVisible(true);
    EXPECT_EVENTUALLY(screenColour(area.center() * devicePixelRatio()), Eq(colour_.name()));
    EXPECT_EVENTUALLY(isActive(), IsTrue());
}

void ChannelTest::serve(std::unique_ptr<Desktop> desktop)
{
    channels.emplace(window, messenger, hostDataFolder(), std::move(desktop));
}

Task<MethodResult> ChannelTest::send(const QString& channel, const QString& method, const QVariant& arguments)
{
    const Completer<MethodResult> answer;
    messenger.invoke(channel, {method, arguments}, [answer](MethodResult result) {
        EXPECT_FALSE(answer.isCompleted()) << "answered twice";
        answer.complete(std::move(result));
    });
    return answer.task();
}

QString describe(const MethodResult& result)
{
    if (result.status == MethodResult::Status::notImplemented)
        return "not implemented";
    if (!result.isSuccess())
        return result.errorCode + ": " + result.errorMessage;
    switch (result.value.typeId()) {
    case QMetaType::UnknownType:
        return "null";
    case QMetaType::QByteArray:
        return QString("%1 bytes").arg(result.value.toByteArray().size());
    case QMetaType::QString:
        return '\'' + result.value.toString() + '\'';
    default:
        return result.value.toString();
    }
}

QString screenColour(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().pixelColor(point).name();
}

QImage filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QBuffer file;
    picture.save(&file, format);
    return file.data();
}

QByteArray rgbaOf(const QImage& picture)
{
    const auto pixels = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    return {reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()};
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

} // namespace jorvex::host
