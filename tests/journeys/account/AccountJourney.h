/*
 * Gives account journeys shared steps on top of Journey: waiting for a route, reaching the
 * settings list through the rail's menu, and asking for an SMS code and typing it in.
 */
#pragma once

#include "core/i18n/AppLocalizations.h"
#include "core/services/session/AuthService.h"
#include "support/journey/Journey.h"

namespace jorvex {

class AccountJourney : public Journey {
protected:
    void awaitLocation(const QString& location) const { ASSERT_EVENTUALLY(router().location(), location); }
    QString signedInName() const { return authServiceProvider().user().value_or(User()).username; }

    /// Asks for an SMS code with the field's button and types it in.
    void enterSmsCode(const QString& field)
    {
        // Kept before the click, so that the inequality below proves a new code was sent and an
        // older one is not typed again.
        const auto previous = server.lastSmsCode();
        click(field + " > sendCode");
        // Waiting for a countdown label such as 59s keeps the code from being read too early.
        ASSERT_EVENTUALLY(textOf(field + " > sendCode").toStdString(), ContainsRegex("^[0-9]+s$"));
        ASSERT_NE(server.lastSmsCode(), previous);
        fill(field, server.lastSmsCode());
    }

    void openSettings() const
    {
        click("rail > " + localized("nav_self"));
        click("meMenu > Settings");
        item("settingsList");
    }

    void clickAtEndOfSettings(const QString& row) const
    {
        wheel("settingsList", -20);
        click(row);
    }
};

} // namespace jorvex
