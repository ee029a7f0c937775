#pragma once

#include "features/chat/emoji/store/EmojiStorePageState.h"

#include <QPointer>

namespace jorvex {

/// The sheet of one pack of the store: its stickers, its preview emoji as a favourite, and one button that
/// adds the pack or removes it, as it stood when the sheet opened, and then closes the sheet.
class StickerPackSheetState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "store,packId")
    Q_PROPERTY(jorvex::StorePackRow pack READ pack NOTIFY changed)
    Q_PROPERTY(bool wasAdded READ wasAdded NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    StorePackRow pack() const { return pack_; }
    bool wasAdded() const { return wasAdded_; }
    bool isBusy() const { return busy_; }

    Q_INVOKABLE void toggleFavorite() { favorite(); }
    Q_INVOKABLE void confirm() { addOrRemove(); }

protected:
    void start() override;

private:
    void refresh();
    Task<> favorite();
    Task<> addOrRemove();

    QPointer<EmojiStorePageState> store_;
    StorePackRow pack_;
    bool wasAdded_ = false;
    bool busy_ = false;
};

} // namespace jorvex
