#pragma once

#include "support/journey/Journey.h"

namespace jorvex {

/// Alice, bob and carol with ¥100 each and the PIN below, and the two keypads that every payment goes
/// through.
class FundedJourney : public Journey {
protected:
    static constexpr auto pin = "135790";

    FundedJourney()
    {
        for (const auto* name : {"alice", "bob", "carol"})
            server.fundWallet(name, 100'00, pin);
    }

    /// Types an amount on the page's or the sheet's keypad.
    void enterAmount(const QString& amount)
    {
        click("amountCard");
        screenshots(keypadScreenshot);
        for (const auto key : amount)
            click("amountKey" + QString(key));
        click("confirmAmount");
        waitUntilGone("confirmAmount");
    }
    void enterPin()
    {
        item("closePin");
        type(pin);
        waitUntilGone("closePin");
    }

    /// The name of the keypad's screenshot, so that the page's and the sheet's do not overwrite each other.
    QString keypadScreenshot = "amount-keypad";
};

} // namespace jorvex
