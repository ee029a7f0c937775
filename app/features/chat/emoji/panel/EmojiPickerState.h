#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MemberStickers.h"
#include "features/chat/emoji/PickedEmoji.h"
#include "features/chat/emoji/panel/EmojiPages.h"

namespace jorvex {

/// The tabs of the emoji panel and the cells of the selected one.
class EmojiPickerState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* tabs READ tabs CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* cells READ cells CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(bool showsFavorites READ showsFavorites NOTIFY changed)

public:
    enum class StoreTab { Store, MyStickers, Create };
    Q_ENUM(StoreTab)

    ListModelBase* tabs() { return &tabs_; }
    ListModelBase* cells() { return &cells_; }
    bool isLoaded() const { return tabs_.count() > 0; }
    int tab() const { return tab_; }
    bool showsFavorites() const { return isLoaded() && tabs_.at(tab_).isFavorites(); }

    Q_INVOKABLE void goPage(int tab);
    Q_INVOKABLE void activate(const jorvex::EmojiCell& cell);
    Q_INVOKABLE void toggleFavorite(const jorvex::EmojiCell& cell);
    Q_INVOKABLE void openStore(jorvex::EmojiPickerState::StoreTab tab);

signals:
    void picked(const jorvex::PickedEmoji& emoji);
    /// Another page has come in: from the right when the direction is 1, from the left when it is -1.
    void pageTurned(int direction);

protected:
    void start() override;

private:
    Task<> loadData();
    template <class T>
    Task<> reloadAfter(Task<T> task);
    void show(int tab);

    Lease<MemberStickers> membership_;
    ListModel<PanelTab> tabs_{&PanelTab::key, this};
    ListModel<EmojiCell> cells_{&EmojiCell::key, this};
    bool isMember_ = false;
    int tab_ = 0;
};

} // namespace jorvex
