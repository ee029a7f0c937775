/*
 * Fills a disk cache whose limit is 30 bytes, mostly with files of ten bytes, and checks by
 * lookups and sizes what it kept, evicted or cleared. Entries are found by their address and
 * belong to the account that is signed in, so the fixture sets an account before it opens the
 * cache. A test calls reopen to put a new cache on the same folder, as a restart does.
 */
#include "core/services/storage/MediaDiskCache.h"
#include "core/network/ApiConfig.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

class MediaCache : public ContainerTest {
protected:
    MediaCache()
    {
        Clock::freeze();
        await(appContainer().setAccount("alice"));
        reopen();
    }

    void reopen()
    {
        // emplace destroys the old cache before it makes the new one, so the two do not work on
        // the folder at once.
        cache.emplace(appContainer(), scratchPath("media"), 30);
        Clock::advance(1s);
    }

    bool has(const QString& address) { return await(cache->getFile(address)).has_value(); }

    std::optional<MediaDiskCache> cache;
    const QByteArray tenBytes = "0123456789";
};

TEST_F(MediaCache, NamesFilesByTheirAddressAndKeepsOnlyWebAddresses)
{
    // An empty suffix means that the file is kept without one, as for a hidden name, a sign such
    // as a hyphen, nine letters, or a dot in a folder's name. No value means that nothing is
    // stored.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"/uploads/a.JPG?w=480", "jpg"}, {" https://cdn.example/name.webp ", "webp"},
        {"/uploads/.hidden", ""},        {"/uploads/a.j-g", ""},
        {"/uploads/a.abcdefghi", ""},    {"/uploads.d/a", ""},
        {"uploads/a.png", std::nullopt}, {"data:image/png;base64,AA", std::nullopt},
        {"file:///a.png", std::nullopt}, {" ", std::nullopt},
    };
    for (const auto& [address, suffix] : cases) {
        cache->putBytes(address, "x");
        const auto file = await(cache->getFile(address));
        EXPECT_EQ(file ? std::optional(QFileInfo(*file).suffix()) : std::nullopt, suffix)
            << qPrintable(address);
    }
    EXPECT_TRUE(has(ApiConfig::origin() + "/uploads/a.JPG?w=480"));
    EXPECT_FALSE(has("/uploads/a.JPG?w=1280"));
}

TEST_F(MediaCache, EvictsTheLeastRecentlyUsedEvenAfterARestart)
{
    for (const auto* address : {"/a", "/b", "/b", "/c"})
        cache->putBytes(address, tenBytes);
    // Neither of these may change the total. /b counts once, so three files already fill the 30
    // bytes, and the 40 of /huge exceed the whole limit and must not push the others out.
    cache->putBytes("/empty", {});
    cache->putBytes("/huge", tenBytes.repeated(4));
    EXPECT_EQ(await(cache->totalSize()), 30);
    // The lookup counts as a use, which leaves /b as the oldest when /d needs room.
    EXPECT_TRUE(has("/a"));

    reopen();
    cache->putBytes("/d", tenBytes);
    EXPECT_THAT((std::array{has("/a"), has("/b"), has("/c"), has("/d")}),
                ElementsAre(true, false, true, true));
}

TEST_F(MediaCache, AFileStoredAfterTheClockWentBackIsStillTheNewest)
{
    // Used while the clock ran an hour ahead, as it does after another system set it wrong.
    const auto ahead = QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).addSecs(3600);
    for (int minute = 0; const auto* address : {"/a", "/b", "/c"}) {
        cache->putBytes(address, tenBytes);
        QFile file(*await(cache->getFile(address)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(ahead.addSecs(60 * minute++), QFile::FileModificationTime);
    }

    reopen();
    // By its time alone /d would be the oldest of the four, about an hour behind, and would be the
    // one to go. /a has to go instead.
    cache->putBytes("/d", tenBytes);
    EXPECT_THAT((std::array{has("/a"), has("/b"), has("/c"), has("/d")}),
                ElementsAre(false, true, true, true));
}

TEST_F(MediaCache, RemovedAndVanishedFilesFreeTheirRoom)
{
    for (const auto* address : {"/a", "/b", "/c"})
        cache->putBytes(address, tenBytes);
    cache->removeSources({" ", "/b"});
    QFile::remove(*await(cache->getFile("/c")));
    EXPECT_FALSE(has("/b") || has("/c"));

    // 20 bytes fit beside the 10 of /a only if neither /b nor /c is counted any more; otherwise /a
    // would be evicted.
    cache->putBytes("/d", tenBytes.repeated(2));
    EXPECT_TRUE(has("/a"));
}

TEST_F(MediaCache, AccountsShareNothingButTheTotalAndTheClearing)
{
    cache->putBytes("/a", tenBytes);
    await(appContainer().setAccount({}));
    cache->putBytes("/nobody", tenBytes);
    EXPECT_FALSE(has("/a"));
    await(appContainer().setAccount("bob"));
    EXPECT_FALSE(has("/a"));
    cache->putBytes("/b", tenBytes.repeated(3));
    // 10 bytes of alice and 30 of bob: the limit holds for one account, and what was put while
    // signed out was not stored.
    EXPECT_EQ(await(cache->totalSize()), 40);

    const auto cleared = signalled(&*cache, &MediaDiskCache::cleared);
    cache->clearAll();
    // Put before the clearing is awaited, yet it belongs to the time after it and must survive.
    cache->putBytes("/after", tenBytes);
    await(cleared);
    EXPECT_EQ(await(cache->totalSize()), 10);
}

TEST_F(MediaCache, AnAccountMeasuresAndClearsOnlyItsOwnFiles)
{
    cache->putBytes("/a", tenBytes);
    await(appContainer().setAccount("bob"));
    cache->putBytes("/b", tenBytes);
    cache->putBytes("/c", tenBytes);
    EXPECT_EQ(await(cache->accountSize()), 20);
    EXPECT_EQ(await(cache->totalSize()), 30);

    int cleared = 0;
    QObject::connect(&*cache, &MediaDiskCache::cleared, [&] { ++cleared; });
    await(cache->clearAccount());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(await(cache->accountSize()), 0);
    EXPECT_FALSE(has("/b"));
    await(appContainer().setAccount("alice"));
    EXPECT_TRUE(has("/a")) << "another account's files stay";
    EXPECT_EQ(await(cache->accountSize()), 10);

    await(appContainer().setAccount(""));
    EXPECT_EQ(await(cache->accountSize()), 0);
    await(cache->clearAccount());
    EXPECT_EQ(await(cache->totalSize()), 10) << "signed out, nothing is anyone's to clear";
}

} // namespace
} // namespace jorvex
