#pragma once

#include "core/i18n/AppLanguage.h"

#include <QColor>
#include <QList>

namespace jorvex {

struct FaqItem {
    QString question;
    QString answer;
};

struct FaqCategory {
    QString title;
    /// An icon of the icon font, by name.
    QString icon;
    QColor color;
    QList<FaqItem> items;
};

/// The built-in questions and answers: English for English, Simplified Chinese for both Chinese forms.
/// `appName` is the product's name as the server calls it.
QList<FaqCategory> faqCategories(AppLanguage language, const QString& appName);

/// The items whose question or answer holds the query, ignoring case; categories left empty go.
QList<FaqCategory> filterFaq(QList<FaqCategory> categories, const QString& query);

} // namespace jorvex
