#pragma once

#include "features/settings/preferences/AppearancePageState.h"

namespace jorvex {

/// The background picker: a preset gradient or a plain colour. Every pick holds at once.
class BackgroundPickerState : public AppearancePageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId")
    Q_PROPERTY(QVariantList gradients READ gradients CONSTANT)
    Q_PROPERTY(QVariantList solidColors READ solidColors CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY changed)

public:
    QVariantList gradients() const;
    QVariantList solidColors() const;
    /// The preset that the shown background is, or -1.
    int selected() const;

    Q_INVOKABLE void pickGradient(int index);
    /// Tells whether the colour was kept, so that its dialog can close.
    Q_INVOKABLE bool pickColor(const QColor& color);
    Q_INVOKABLE void showAlbumSoon();
    Q_INVOKABLE void chooseColor() { showColors(); }

private:
    Task<> showColors();
};

/// The bubble colour picker: one of the preset pairs. Every pick holds at once.
class BubblePickerState : public AppearancePageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "chatId")
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY changed)

public:
    /// Each an object of `outgoing` and `incoming`.
    QVariantList presets() const;
    int selected() const;

    Q_INVOKABLE void pick(int index);
};

/// The plain backgrounds, in the order the picker shows them.
const QList<QColor>& solidBackgrounds();
/// The bubble colour pairs; the default pair is none of them.
const QList<BubbleColors>& bubblePresets();
/// The preset whose colours are exactly the background's gradient, or -1.
int presetGradientOf(const ChatBackground& background);

} // namespace jorvex
