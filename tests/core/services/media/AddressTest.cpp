/*
 * Checks how addresses are sorted before media is fetched: which uploads count as private, what a
 * reference from a peer may point to, which hosts are accepted, when a scaled variant exists and
 * which delivery tickets pass. MediaReference::remote resolves paths against the API origin and
 * returns an empty reference for what it refuses, whereas own also accepts local files. Most tests
 * pair accepted addresses with near misses that differ in one part, such as the scheme, host, user
 * info or path. Expected hosts come from the build's settings, so the cases follow them.
 */
#include "core/services/media/MediaDelivery.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/PrivateMedia.h"
#include "core/utils/BuildInfo.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

using Kind = MediaReference::Kind;

TEST(MediaAddress, OnlyUploadsOnTheApiOriginArePrivate)
{
    const auto origin = ApiConfig::origin();
    for (const auto& path :
         QStringList{"/uploads/images/a.jpg", "/uploads/self/videos/b.mp4", "/uploads/files/x/y..z"}) {
        EXPECT_TRUE(PrivateMedia::isProtected(path)) << path.toStdString();
        EXPECT_TRUE(PrivateMedia::isProtected(origin + path)) << path.toStdString();
    }
    // Each differs from an accepted address in one respect: the folder, a missing name or slash,
    // the host, the scheme, user info, or a path that climbs out. The climbing comes plain,
    // percent-encoded in either case, encoded twice and with backslashes. The name y..z above is
    // accepted, since its dots are no segment of their own.
    const QStringList others{"/uploads/avatars/c.png",
                             "/uploads/images/",
                             "uploads/images/a.jpg",
                             "https://other.example/uploads/images/a.jpg",
                             "//other.example/uploads/images/a.jpg",
                             QString(origin).replace("https://", "http://") + "/uploads/images/a.jpg",
                             QString(origin).replace("://", "://me@") + "/uploads/images/a.jpg",
                             "/uploads/images/../../api/v1/auth/logout",
                             "/uploads/images/%2e%2E/%2e%2e/api/v1/user/me",
                             "/uploads/images/a%2f..%2f..%2fapi",
                             "/uploads/images/%252e%252e/x",
                             "/uploads/images/a\\..\\..\\x"};
    for (const auto& reference : others)
        EXPECT_FALSE(PrivateMedia::isProtected(reference)) << reference.toStdString();
}

TEST(MediaAddress, WhatAPeerSentIsNeverALocalFile)
{
    for (const auto* text :
         {"/etc/passwd", "C:\\Users\\me\\a.png", "file:///etc/passwd", "\\\\host\\share\\a.png", "qrc:/a.png",
          "smb://host/a.png", "data:image/png;base64,AAAA"}) {
        const auto reference = MediaReference::remote(text);
        // A path such as /etc/passwd may survive, but only as an address on the API origin.
        EXPECT_TRUE(reference.isEmpty() || reference.location().startsWith("https://")) << text;
    }
    EXPECT_TRUE(MediaReference::remote("/uploads/images/../../api/v1/user/me").isEmpty());
    EXPECT_TRUE(MediaReference::remote("null").isEmpty());

    // The user's own choice may be a file on disk. A path under /uploads/images still counts as an
    // upload, after the spaces around it are trimmed.
    EXPECT_EQ(MediaReference::own("/home/me/a.png").kind(), Kind::localFile);
    EXPECT_EQ(MediaReference::own("d:/a.png").kind(), Kind::localFile);
    EXPECT_EQ(MediaReference::own(" /uploads/images/a.png ").kind(), Kind::privateUpload);
    EXPECT_EQ(MediaReference::own("data:image/png;base64,YWJj").bytes(), "abc");
}

TEST(MediaAddress, MediaComesOnlyFromTheHostsThatTheServiceIssuesItFrom)
{
    const auto https = [](const QString& host) { return "https://" + host + "/a.png"; };
    for (const auto& text : {QString("/uploads/avatars/a.png"), ApiConfig::origin() + "/uploads/images/b.jpg",
                             https(buildInfo::mediaDeliveryHost()), https(buildInfo::distributionHost()),
                             buildInfo::mapOrigin() + "/static?center=1,2"})
        EXPECT_FALSE(MediaReference::remote(text).isEmpty()) << text.toStdString();

    // Here the media host appears as the start of a longer host name, within a query, behind user
    // info or without TLS; a search for its name in the text would let these through.
    const auto media = buildInfo::mediaDeliveryHost();
    for (const auto& text : {QString("\\\\host\\share\\x"), QString("//host/share/x"), https("other.example"),
                             https(media + ".other.example"), "http://" + media + "/a.png",
                             "https://me@" + media + "/a.png", "https://other.example/?" + media,
                             QString(buildInfo::mapOrigin()).replace("https:", "http:") + "/a"})
        EXPECT_TRUE(MediaReference::remote(text).isEmpty()) << text.toStdString();
}

TEST(MediaAddress, VariantsExistForPrivateStillPicturesOnly)
{
    const auto picture = ApiConfig::origin() + "/uploads/images/a.png";
    EXPECT_EQ(mediaImageVariant("/uploads/images/a.png", 1280), picture + "?w=1280");
    // The old w is taken out and the new one added at the end, while the rest of the query keeps
    // its encoding: a%2Bb must not turn into a+b.
    EXPECT_EQ(mediaImageVariant(picture + "?w=480&v=a%2Bb", 1280), picture + "?v=a%2Bb&w=1280");
    // 640 is not an offered width, so the reference comes back as it was given, without the
    // origin.
    EXPECT_EQ(mediaImageVariant("/uploads/images/a.png", 640), "/uploads/images/a.png");
    // The extension is compared regardless of case, and a picture that already has the wanted
    // width is not rewritten.
    for (const auto* unchanged : {"/uploads/images/a.GIF", "/uploads/videos/a.mp4", "/uploads/avatars/a.png",
                                  "/uploads/images/a.png?w=480"})
        EXPECT_EQ(mediaImageVariant(unchanged, 480), unchanged);
}

TEST(MediaAddress, AMessageRefersToEachPrivatePathOnce)
{
    // The two picture addresses become one path once origin and query are removed. The number and
    // the foreign address are passed over. Media comes before file in the result, although
    // QJsonObject keeps its keys sorted the other way.
    const QJsonObject content{
        {"url", 7},
        {"media", QJsonObject{{"url", ApiConfig::origin() + "/uploads/images/a.png?w=480"},
                              {"thumbnail", "/uploads/images/a.png"}}},
        {"file", QJsonObject{{"url", "/uploads/files/b.pdf"}, {"thumbnail", "https://other.example/c.png"}}}};
    EXPECT_THAT(PrivateMedia::references(content),
                ElementsAre("/uploads/images/a.png", "/uploads/files/b.pdf"));
}

TEST(MediaAddress, TicketsAreTrustedInThreeShapes)
{
    const QUrl video("https://api.example/uploads/videos/a.mp4");
    const auto copy = "/chat/" + QString(64, 'a') + "/play.mp4";
    const auto delivery = "https://" + buildInfo::mediaDeliveryHost();
    const auto distribution = "https://" + buildInfo::distributionHost();

    // The first shape is the requested path itself with a token, resolved against the origin of
    // the video.
    EXPECT_EQ(checkedDeliveryUrl(video, "/uploads/videos/a.mp4?token=t"),
              QUrl(video.toString() + "?token=t"));
    EXPECT_TRUE(checkedDeliveryUrl(video, delivery + copy + "?token=t"));
    EXPECT_TRUE(checkedDeliveryUrl(video, distribution + copy + "?q-signature=s"));

    // The same shape is refused for a picture.
    EXPECT_FALSE(checkedDeliveryUrl(QUrl("https://api.example/uploads/images/a.png"),
                                    "/uploads/images/a.png?token=t"));
    // In order: another video, an empty token, an explicit port, a fragment, a trailing backslash,
    // the wrong parameter for the distribution host, a short directory name and a foreign host.
    for (const auto& text : QStringList{
             "/uploads/videos/b.mp4?token=t",
             "/uploads/videos/a.mp4?token=", delivery + ":443" + copy + "?token=t",
             delivery + copy + "?token=t#x", delivery + copy + "?token=t\\", distribution + copy + "?token=t",
             delivery + "/chat/x/play.mp4?token=t", "https://other.example" + copy + "?token=t"})
        EXPECT_FALSE(checkedDeliveryUrl(video, text)) << text.toStdString();
}

} // namespace
} // namespace jorvex
