/*
 * Holds the preset colours and lets the two pickers apply them to one conversation or to all. With
 * a `chatId` a pick is saved through the room's appearance, otherwise through the app-wide
 * provider. The selected preset is not remembered here but found again by comparing the shown
 * colours with the presets, so a look that matches none gives -1.
 */
#include "features/settings/preferences/ColorPickerStates.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {

const QList<QColor>& solidBackgrounds()
{
    // QColor ignores the alpha of a plain RGB number, so six digits give an opaque colour.
    static const QList<QColor> colors{0xDFE7EBu, 0xCCE5D6u, 0xE5DFD0u, 0xD8D0E5u,
                                      0xD0E0E5u, 0xE5D0D8u, 0xF5F5F5u, 0xE8E8E8u};
    return colors;
}

const QList<BubbleColors>& bubblePresets()
{
    // Built on the first call and shared from then on. A pair's position is the index that pick()
    // takes and stores, so reordering the pairs changes what an index means.
    static const auto presets = [] {
        const std::pair<QRgb, QRgb> pairs[] = {
            {0xEFFEDD, 0xFFFFFF}, {0xD6EAF8, 0xF8F9FA}, {0xE8DAEF, 0xF5EEF8}, {0xD5F5E3, 0xF0FFF0},
            {0xC7D2FE, 0xF1F5F9}, {0xA7F3D0, 0xF0FDF4}, {0xFBCFE8, 0xFDF2F8}, {0xFDE68A, 0xFFFBEB},
            {0xFFD5CD, 0xFFF5F3}, {0xB2F5EA, 0xF0FDFA}, {0xDDD6FE, 0xF5F3FF}, {0xFEF3C7, 0xFFFBEB},
            {0x93C5FD, 0xEFF6FF}, {0x86EFAC, 0xECFDF5}, {0xFED7AA, 0xFFF7ED}, {0xF9A8D4, 0xFCE7F3},
            {0xF1F5F9, 0xFFFFFF}, {0xE2E8F0, 0xF8FAFC}, {0xE7E5E4, 0xFAFAF9}, {0xD4D4D8, 0xF4F4F5},
        };
        QList<BubbleColors> list;
        for (const auto& [outgoing, incoming] : pairs)
            list.append({QColor::fromRgb(outgoing), QColor::fromRgb(incoming)});
        return list;
    }();
    return presets;
}

int presetGradientOf(const ChatBackground& background)
{
    if (background.type != ChatBackgroundType::gradient)
        return -1;
    // The list's indexOf() gives -1 for a gradient that is not among the presets.
    return int(presetGradients().indexOf(background.gradient));
}

QVariantList BackgroundPickerState::gradients() const
{
    QVariantList list;
    for (const auto& colors : presetGradients())
        list.append(QVariant::fromValue(colors));
    return list;
}

QVariantList BackgroundPickerState::solidColors() const
{
    QVariantList list;
    for (const auto& color : solidBackgrounds())
        list.append(color);
    return list;
}

int BackgroundPickerState::selected() const
{
    return appearance() ? presetGradientOf(appearance()->background()) : -1;
}

void BackgroundPickerState::pickGradient(int index)
{
    // The index comes from the page, and `at()` must not be called outside the list.
    if (index < 0 || index >= presetGradients().size())
        return;
    // A room keeps the colours themselves, whereas the app-wide setting takes the preset's index.
    if (roomMode())
        appearance()->saveRoomBackground(ChatBackground::ofGradient(presetGradients().at(index)));
    else
        chatBackgroundProvider().setGradient(index);
}

bool BackgroundPickerState::pickColor(const QColor& color)
{
    // Only saving for a room can report failure; the app-wide branch returns true once the colour
    // is set.
    if (roomMode())
        return appearance()->saveRoomBackground(ChatBackground::ofColor(color));
    chatBackgroundProvider().setSolidColor(color);
    return true;
}

Task<> BackgroundPickerState::showColors()
{
    // The dialog receives this very picker, so a colour picked through it goes to the same
    // conversation.
    co_await router().show(
        dialogPage("Jorvex.Preferences/SolidColorDialog", {{"picker", QVariant::fromValue(this)}}));
}

void BackgroundPickerState::showAlbumSoon()
{
    // One message at a time, however often the option is tapped.
    appSnackBarProvider().hide();
    AppSnackBar::plain(
        pickText("相册背景功能正在开发中", "相簿背景功能正在開發中", "Album backgrounds are coming soon"));
}

QVariantList BubblePickerState::presets() const
{
    QVariantList list;
    for (const auto& preset : bubblePresets())
        list.append(QVariantMap{{"outgoing", preset.outgoing}, {"incoming", preset.incoming}});
    return list;
}

int BubblePickerState::selected() const
{
    // Both colours must match. Two presets share the incoming colour 0xFFFBEB, and only the
    // outgoing one tells index 7 (0xFDE68A) from index 11 (0xFEF3C7).
    return appearance() ? int(bubblePresets().indexOf(
                              BubbleColors{appearance()->outgoingColor(), appearance()->incomingColor()}))
                        : -1;
}

void BubblePickerState::pick(int index)
{
    if (index < 0 || index >= bubblePresets().size())
        return;
    const auto& preset = bubblePresets().at(index);
    // The room gets no index, and needs none, as selected() works from the colours.
    if (roomMode()) {
        appearance()->saveRoomBubbles(preset);
        return;
    }
    // The app-wide look takes the two colours and the index separately, so all three must be set
    // together to agree.
    auto& global = bubbleColorProvider();
    global.setOutgoingColor(preset.outgoing);
    global.setIncomingColor(preset.incoming);
    global.setPresetIndex(index);
}

} // namespace jorvex
