#include "features/moments/MomentMediaActions.h"

namespace jorvex {
namespace {

TEST(MomentMedia, AFavouriteIdNamesTheKindAndTheDigestOfTheAddress)
{
    const auto picture = momentMediaId("https://media.example/uploads/a.png", false);
    EXPECT_EQ(picture, "moment:image:" +
                           QString::fromLatin1(QCryptographicHash::hash("https://media.example/uploads/a.png",
                                                                        QCryptographicHash::Sha256)
                                                   .toHex()));
    EXPECT_NE(momentMediaId("https://media.example/uploads/a.png", true), picture) << "a video is another";
    EXPECT_NE(momentMediaId("https://media.example/uploads/b.png", false), picture);
}

TEST(MomentMedia, AForwardedPictureIsTypedByTheEndingOfItsPath)
{
    const struct {
        const char* url;
        const char* mime;
    } cases[] = {
        {"https://m.example/u/one.PNG", "image/png"},   {"https://m.example/u/one.gif", "image/gif"},
        {"https://m.example/u/one.webp", "image/webp"}, {"https://m.example/u/one.jpeg", "image/jpeg"},
        {"https://m.example/u/nodot", "image/jpeg"},    {"https://m.example/u/one.jpg?as=.png", "image/jpeg"},
    };
    for (const auto& [url, mime] : cases)
        EXPECT_EQ(momentMediaMime(url, false), mime) << url;
    EXPECT_TRUE(momentMediaMime("https://m.example/u/clip.mov", true).startsWith("video/"));
}

TEST(MomentMedia, OnlyAnAbsoluteWebAddressWithAHostAndNoUserIsActedOn)
{
    const struct {
        const char* url;
        bool usable;
    } cases[] = {
        {"https://m.example/u/a.png", true},
        {"http://127.0.0.1:8443/u/a.png", true},
        {"https://user:secret@m.example/u/a.png", false},
        {"file:///etc/passwd", false},
        {"/uploads/a.png", false},
        {"https:///a.png", false},
        {"", false},
    };
    for (const auto& [url, usable] : cases)
        EXPECT_EQ(isUsableMomentMedia(url), usable) << url;
}

} // namespace
} // namespace jorvex
