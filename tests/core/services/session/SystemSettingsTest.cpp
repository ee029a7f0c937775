#include "core/services/session/SystemSettingsService.h"
#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

SystemSettings parsed(const QJsonObject& document)
{
    return SystemSettings::fromJson(document);
}

TEST(SystemSettings, ReadsEachKeyByItsRule)
{
    const QJsonObject ignored{
        {"allow_register", "false"},   {"app_force_update", "true"},   {"splash_duration_ms", 2500.5},
        {"registration_mode", "mail"}, {"message_crypto_mode", "max"}, {"default_emoji_status", "x"},
    };
    EXPECT_EQ(parsed(ignored), SystemSettings());

    const auto settings = parsed({{"splash_duration_ms", "2500"},
                                  {"message_crypto_mode", " STRICT "},
                                  {"default_emoji_status", "❤️"},
                                  {"system_version", 7},
                                  {"show_wallet", false},
                                  {"official_groups", QJsonArray{"g"}},
                                  {"register_base_url", " https://j.test/// "}});
    EXPECT_EQ(settings.splashDurationMs, 2500);
    EXPECT_EQ(settings.messageCryptoMode, MessageCryptoMode::strict);
    EXPECT_EQ(settings.defaultEmojiStatus, "❤️");
    EXPECT_EQ(settings.systemVersion, "7");
    EXPECT_FALSE(settings.showWallet);
    EXPECT_EQ(settings.buildInviteLink("a b"), "https://j.test/invite/a%20b");
    EXPECT_EQ(settings.toJson().size(), 52);
    EXPECT_EQ(parsed(settings.toJson()), settings);

    EXPECT_THROW(parsed({{"group_max_members", "5"}}), JsonError);
    EXPECT_THROW(parsed({{"official_users", "u"}}), JsonError);
    for (const auto* name : {" ", " JVX ", "Jvx Im", "j o r v a"})
        EXPECT_EQ(parsed({{"system_name", name}}).displayName(), "Jorvex");
    EXPECT_EQ(parsed({{"system_name", " Jvx Chat "}}).displayName(), "Jvx Chat");
}

class SettingsServiceTest : public ServerTest {
protected:
    SettingsServiceTest()
    {
        Clock::freeze();
        server.setSetting("system_name", "First");
    }

    static SystemSettingsService& service() { return systemSettingsServiceProvider(); }
    int fetches() const { return server.requestCount("/app/settings"); }
};

TEST_F(SettingsServiceTest, AStoredCopyServesAtOnceAndIsRefreshedWhenStale)
{
    service().getSettings();
    EXPECT_EQ(await(systemSettingsProvider().ready()).systemName, "First");
    server.setSetting("system_name", "Second");

    Clock::advance(30min);
    restartContainer();
    EXPECT_EQ(await(service().getSettings()).systemName, "First");
    EXPECT_EQ(fetches(), 1);

    Clock::advance(1min);
    restartContainer();
    EXPECT_EQ(systemSettingsProvider().value().systemName, "First");
    EXPECT_EVENTUALLY(systemSettingsProvider().value().systemName, "Second");
}

TEST_F(SettingsServiceTest, TheDefaultsStandInUntilAFetchSucceeds)
{
    preferencesProvider().setString("system_settings_cache", "{broken");
    server.faults().failWith("/app/settings", 502);
    EXPECT_EQ(await(systemSettingsProvider().ready()), SystemSettings());
    EXPECT_FALSE(service().isKnown());
    EXPECT_EQ(fetches(), 1);

    Clock::advance(2s);
    EXPECT_EVENTUALLY(systemSettingsProvider().value().systemName, "First");
    EXPECT_TRUE(service().isKnown());

    server.setSetting("system_name", "Second");
    server.setSetting("max_file_size", "big");
    EXPECT_EQ(await(service().getSettings(true)).systemName, "First");
}

TEST_F(SettingsServiceTest, AnAnswerFromBeforeAClearOrAnotherIdentityIsDropped)
{
    const std::function<void()> changes[] = {[] { service().clearCache(); },
                                             [] { apiClientProvider().setToken("other"); }};
    for (const auto& change : changes) {
        server.faults().hold("/app/settings");
        const auto late = service().getSettings();
        ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
        change();
        server.faults().release();
        await(late);
        EXPECT_FALSE(service().getCachedSettings());
    }
}

} // namespace
} // namespace jorvex
