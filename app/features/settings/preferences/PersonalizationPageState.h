#pragma once

#include "core/router/PageState.h"

#include <QColor>

namespace jorvex {

/// The two choices that `nickname_color` carries, as "bg:<index>,name:<index>".
struct NicknameChoice {
    int background = 0;
    int name = 0;

    /// Any order and any other items are taken: a later item wins, a non-number reads as 0, and either index
    /// is brought into its palette.
    static NicknameChoice parse(const QString& text);
    QString text() const;

    bool operator==(const NicknameChoice&) const = default;
};

/// The profile backgrounds, each from the top-left to the bottom-right corner.
const QList<QList<QColor>>& profileBackgrounds();

/// The profile background and the name colour that others see; nothing is kept before "Save".
class PersonalizationPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int background READ background WRITE setBackground NOTIFY changed)
    Q_PROPERTY(int name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    /// The choice as `nickname_color` says it, for the preview's name.
    Q_PROPERTY(QString choiceText READ choiceText NOTIFY changed)
    Q_PROPERTY(QVariantList backgrounds READ backgrounds CONSTANT)
    Q_PROPERTY(QVariantList names READ names CONSTANT)

public:
    int background() const { return choice_.background; }
    int name() const { return choice_.name; }
    void setBackground(int index);
    void setName(int index);
    bool saving() const { return saving_; }
    QString displayName() const;
    QString avatar() const;
    QString choiceText() const { return choice_.text(); }
    QVariantList backgrounds() const;
    QVariantList names() const;

    Q_INVOKABLE void save() { runSave(); }

private:
    void start() override;
    Task<> runSave();

    NicknameChoice choice_;
    bool saving_ = false;
};

} // namespace jorvex
