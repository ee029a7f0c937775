#pragma once

#include "domain/chat/summaries/FileAssistantItem.h"

#include <QQmlEngine>

namespace jorvex {

/// One item of the file assistant as its row draws it.
struct AssistantRow {
    Q_GADGET
    QML_VALUE_TYPE(assistantRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(double size MEMBER size CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool isPdf MEMBER isPdf CONSTANT)
    Q_PROPERTY(QString localFile MEMBER localFile CONSTANT)

public:
    /// The item's id.
    QString key;
    /// "note", "image", "video" or "file".
    QString kind;
    /// The time above the row; empty for none.
    QString heading;
    QString text;
    QString name;
    double size = 0;
    QString sizeText;
    bool isPdf = false;
    /// The file on this device that the item was sent from, as an address; empty when it came from elsewhere.
    QString localFile;

    bool operator==(const AssistantRow&) const = default;
};

/// The rows of the items, newest first, with their time headings as of now.
QList<AssistantRow> assistantRows(const QList<FileAssistantItem>& items, const QDateTime& now,
                                  const std::function<QString(const QString& requestId)>& localPath);

} // namespace jorvex
