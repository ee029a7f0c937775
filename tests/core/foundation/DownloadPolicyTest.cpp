/*
 * Checks which file names, addresses and content types count as an Android package.
 */
#include "core/utils/DownloadPolicy.h"

#include "support/Testing.h"

namespace jorvex {

TEST(DownloadPolicy, SeesAnAndroidPackageThroughItsDisguises)
{
    // "%25252E" takes three rounds of decoding to become a dot: "%252E", "%2E", ".". The cases
    // that pass show that "apk" must be the final extension: "game.apk.txt" is let through.
    const struct {
        FileIdentity file;
        bool blocked;
    } cases[] = {
        {{"game.APK"}, true},
        {{"C:\\files\\game.apk. "}, true},
        {{"100%/game%25252Eapk"}, true},
        {{"%FFgame%2Eapk;v=1?x#y"}, true},
        {{.address = QUrl("https://example.com/game.apk/")}, true},
        {{.address = QUrl("https://example.com/get?FileName=game%2Eapk")}, true},
        {{.contentType = " Application/X-APK; a=b"}, true},
        {{"game.apk.txt"}, false},
        {{"game.apk/readme"}, false},
        {{.address = QUrl("https://example.com/search?q=game.apk")}, false},
        {{}, false},
    };
    for (const auto& [file, blocked] : cases)
        EXPECT_EQ(isBlockedExecutableDownload(file), blocked)
            << qPrintable(file.fileName + file.address.toString());
}

} // namespace jorvex
