/*
 * Fills the media cache for two accounts, clears it as one of them, and checks what is gone and
 * what remains. The cache works on the account that is current, so the order of sign-ins decides
 * whose files are whose. Sizes and request counts are noted before clearing and compared
 * afterwards.
 */
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/utils/Directories.h"
#include "features/settings/preferences/StorageUsage.h"
#include "journeys/media/MediaJourney.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

using Storage = MediaJourney;

TEST_F(Storage, ClearingFreesThisAccountsCacheAloneAndAPictureIsFetchedAgain)
{
    const auto picture = bobSendsPicture("a.png", encodedPicture({40, 30}, Qt::green));
    // What clearing must leave: a voice note on its way out, and another account's cache.
    const auto pending = appTempDirectory() + "/voice_1.m4a";
    // Opening for writing creates the file, and the temporary closes it at once; an empty file is
    // enough, as only its existence is checked.
    QFile(pending).open(QIODevice::WriteOnly);
    const QByteArray othersFile(700, 'x');
    startClient();
    auto& cache = mediaDiskCacheProvider();
    // Carol must be the current account when the bytes are put, or they would count as Alice's and
    // be cleared with hers.
    ASSERT_TRUE(await(appContainer().setAccount(server.userId("carol"))));
    await(cache.putBytes("/uploads/images/carol.png", othersFile));

    openAsAlice();
    EXPECT_EVENTUALLY(item("message-" + picture + " > thumbnail").property("hasImage"), true);
    ASSERT_EVENTUALLY(await(cache.accountSize()) > 0, true);
    const auto held = await(cache.accountSize());
    // Taken once the thumbnail has its picture, so that the first download is not mistaken for the
    // later one.
    const auto fetches = server.requestCount("GET /uploads/images/*");

    router().push("/settings/data-storage");
    EXPECT_EVENTUALLY(textOf("clearCache"), "Clear Cache " + storageSizeText(held));
    screenshots("data-storage");
    click("manageStorage");
    item("manageStorageSheet");
    screenshots("manage-storage");
    click("clearAllCache");
    click("Clear");
    EXPECT_EVENTUALLY(appSnackBarProvider().text(), "Cache cleared");
    EXPECT_EQ(textOf("clearCache"), "Clear Cache 0 B");
    EXPECT_EQ(await(cache.accountSize()), 0);
    // Alice's share is 0 by now, so the total is exactly Carol's 700 bytes.
    EXPECT_EQ(await(cache.totalSize()), othersFile.size()) << "another account's files stay";
    EXPECT_TRUE(QFile::exists(pending)) << "an attachment on its way stays";

    press(Qt::Key_Escape);
    waitUntilGone("dataStoragePage");
    click("message-" + picture + " > thumbnail");
    // The viewer and the thumbnail may each ask; what matters is that the picture is fetched again.
    EXPECT_EVENTUALLY(server.requestCount("GET /uploads/images/*") > fetches, true);
}

} // namespace
} // namespace jorvex
