#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// The help centre: the built-in questions, filtered as the user types, each opening its answer.
class HelpCenterPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    /// Each an object of `title`, `icon`, `color`, `countText` and `items` (`question`, `answer`).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)

public:
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    QVariantList categories() const;

    Q_INVOKABLE void openAnswer(const QString& question, const QString& answer)
    {
        showAnswer(question, answer);
    }

private:
    void start() override;
    Task<> showAnswer(QString question, QString answer);

    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    QString query_;
};

} // namespace jorvex
