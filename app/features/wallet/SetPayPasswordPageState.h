#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"
#include "features/wallet/PayPassword.h"

namespace jorvex {

/// Sets a first payment PIN in two steps (enter, confirm), or changes it in three (verify the current one
/// with the server, enter, confirm). The digits are never shown and live only in this page's memory.
class SetPayPasswordPageState : public PinKeypadState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "isUpdate")
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int filled READ filled NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(int steps READ steps NOTIFY changed)
    /// Grows with every error, so that the view shakes the cells.
    Q_PROPERTY(int errorCount READ errorCount NOTIFY changed)

public:
    explicit SetPayPasswordPageState(QObject* parent = nullptr);

    int step() const { return step_; }
    int filled() const { return int(current().size()); }
    const QString& error() const { return error_; }
    bool loading() const { return loading_; }
    QString pageTitle() const;
    QString heading() const;
    QString subtitle() const;
    int steps() const { return isUpdate() ? 3 : 2; }
    int errorCount() const { return errorCount_; }

    void press(const QString& key) override;

protected:
    void start() override;

private:
    bool isUpdate() const { return argument<bool>("isUpdate"); }
    PinEntry& current();
    const PinEntry& current() const { return const_cast<SetPayPasswordPageState*>(this)->current(); }
    Task<> verifyOld();
    Task<> submit();
    void showError(const QString& text);

    WalletNotifier& wallet_;
    int step_ = 1;
    PinEntry old_;
    PinEntry new_;
    PinEntry confirmation_;
    QString error_;
    bool loading_ = false;
    int errorCount_ = 0;
};

} // namespace jorvex
