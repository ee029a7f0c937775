#pragma once

#include <QStringList>

namespace jorvex {

/// A fresh random UUID without braces.
QString newUuid();

/// The first of the texts that is not blank, trimmed; empty when all are.
QString firstNonBlank(std::initializer_list<QString> texts);

/// The number of characters as a reader counts them: an emoji or a letter with its marks is one.
int graphemeCount(const QString& text);
QString firstGraphemes(const QString& text, int count);

/// A long text in pieces for a list to lay out one by one: its lines, and a line longer than `length` in
/// pieces of about that length, cut after a space where there is one near.
QStringList textPieces(const QString& text, int length);
/// Whole lines gathered a few at a time, each piece of at most `length` characters; a longer line is cut as
/// textPieces cuts it.
QStringList textChunks(const QString& text, int length);

/// "512 B", "1.5 KB" or "2.0 MB": units of 1,024 with one decimal, and megabytes however large.
QString sizeUpToMegabytes(qint64 bytes);

/// A name that a peer chose, made safe to create inside a folder on any system: no separators, control
/// or direction characters, dot segments or Windows device names, and short enough, keeping its extension.
QString safeFileName(const QString& name, const QString& fallback = QStringLiteral("file"));

} // namespace jorvex
