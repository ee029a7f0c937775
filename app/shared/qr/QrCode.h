#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace jorvex {

/// The text's QR code with one pixel a module and no quiet zone; null when there is none.
QImage encodeQr(const QString& text);

/// The texts of the QR codes in a picture, in the order in which they are found; empty when it holds none.
QStringList decodeQrTexts(const QImage& picture);

/// A QR code in black on white, with every module on whole pixels. Its surroundings give it the quiet zone.
class QrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payload MEMBER payload_ WRITE setPayload NOTIFY payloadChanged)

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    void setPayload(const QString& payload);
    void paint(QPainter* painter) override;

signals:
    void payloadChanged();

private:
    QString payload_;
    QImage modules_;
};

} // namespace jorvex
