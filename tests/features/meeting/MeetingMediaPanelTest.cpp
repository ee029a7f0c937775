#include "features/meeting/MeetingMediaPanelState.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

TEST(MeetingMediaPanel, TheHintSaysWhyMediaDoesNotRunYet)
{
    const struct {
        bool joined, connecting, connected;
        QString hint;
    } cases[] = {
        {false, true, true,
         "You have not joined the meeting yet. Audio and video will connect automatically after joining."},
        {true, true, false, "Connecting audio and video..."},
        {true, false, false, "Audio and video are not connected. The app will retry automatically."},
        {true, false, true, ""},
    };
    for (const auto& [joined, connecting, connected, hint] : cases)
        EXPECT_EQ(meetingMediaHint(joined, connecting, connected), hint) << hint.toStdString();
}

TEST(MeetingMediaPanel, TheBannerNamesWhatTheHostRestricted)
{
    const struct {
        bool host, audio, video, videoMeeting;
        QString banner;
    } cases[] = {
        {false, true, true, true, "The host restricted your audio and video"},
        {false, true, false, true, "The host muted your audio"},
        {false, false, true, true, "The host turned off your video"},
        // A voice meeting has no camera to restrict.
        {false, true, true, false, "The host muted your audio"},
        {false, false, true, false, ""},
        // The server may list a host as muted: the host is never restricted.
        {true, true, true, true, ""},
        {false, false, false, true, ""},
    };
    for (const auto& [host, audio, video, videoMeeting, banner] : cases)
        EXPECT_EQ(meetingRestrictionText(host, audio, video, videoMeeting), banner) << banner.toStdString();
}

TEST(MeetingMediaPanel, TheGridHasThreeRowsAPageAndItsColumnsFollowTheWindow)
{
    const struct {
        qreal window, grid;
        int tiles;
        MeetingGridGeometry geometry;
    } cases[] = {
        // Two columns below 900; the gap widens from a grid of 600 on.
        {899, 500, 1, {2, 6, 1, 6, 247, 247 * 0.84, 3 * 247 * 0.84 + 12}},
        {899, 600, 7, {2, 6, 2, 8, 296, 296 * 0.84, 3 * 296 * 0.84 + 16}},
        {900, 616, 9, {3, 9, 1, 8, 200, 152, 3 * 152 + 16}},
        {1200, 616, 10, {3, 9, 2, 8, 200, 152, 3 * 152 + 16}},
        // Before the view has a width, no tile has a negative size.
        {0, 0, 0, {2, 6, 1, 6, 0, 0, 12}},
    };
    for (const auto& [window, grid, tiles, geometry] : cases) {
        const auto got = meetingGridGeometry(window, grid, tiles);
        EXPECT_EQ(got.columns, geometry.columns);
        EXPECT_EQ(got.pageSize, geometry.pageSize);
        EXPECT_EQ(got.pageCount, geometry.pageCount) << tiles;
        EXPECT_DOUBLE_EQ(got.gap, geometry.gap);
        EXPECT_DOUBLE_EQ(got.tileWidth, geometry.tileWidth);
        EXPECT_DOUBLE_EQ(got.tileHeight, geometry.tileHeight);
        EXPECT_DOUBLE_EQ(got.height, geometry.height);
    }
}

TEST(MeetingMediaPanel, PagesStartWithTheOwnTileAndFillUpWithEmptySlots)
{
    using Kind = MeetingGridSlot::Kind;
    const auto describe = [](const std::vector<std::vector<MeetingGridSlot>>& pages) {
        QStringList out;
        for (const auto& page : pages) {
            QStringList cells;
            for (const auto& slot : page)
                cells << (slot.kind == Kind::own ? "me" : slot.kind == Kind::empty ? "-" : slot.rtcUserId);
            out << cells.join(' ');
        }
        return out;
    };
    EXPECT_EQ(describe(meetingGridPages({}, 6)), QStringList{"me - - - - -"});
    EXPECT_EQ(describe(meetingGridPages({}, 9)), QStringList{"me - - - - - - - -"});
    // Ascending by id, each user once whatever number of feeds it has.
    EXPECT_EQ(describe(meetingGridPages({"u6", "u2", "u4", "u2", "u1", "u5", "u3"}, 6)),
              (QStringList{"me u1 u2 u3 u4 u5", "u6 - - - - -"}));
}

} // namespace
} // namespace jorvex
