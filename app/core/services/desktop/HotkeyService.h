#pragma once

#include "core/state/Container.h"

class QWindow;

namespace jorvex {

/// The application's keyboard shortcuts. They act only while the main window has the focus, and come before
/// whatever has the focus inside it.
class HotkeyService : public QObject {
    Q_OBJECT

public:
    void initialize(QWindow& window);

signals:
    void newChat();
    void search();
    void openSettings();
    void nextChat();
    void previousChat();
    void closeChat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern const Provider<HotkeyService> hotkeyServiceProvider;

} // namespace jorvex
