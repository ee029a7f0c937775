/*
 * Pins down the value rules behind the preference pages: how stored text and numbers are read, how
 * lists are matched and filtered, and how sizes and links are judged. Most tests walk a table of
 * inputs and expected results, and print the input on failure so the offending row can be found.
 * Tests built on the container fixture also use account preferences or scratch folders; the others
 * call plain functions. Many expectations rest on the contents and order of built-in palettes and
 * help texts, so editing those lists means editing the numbers here.
 */
#include "features/settings/preferences/ColorPickerStates.h"
#include "features/settings/preferences/ContentCreditsPageState.h"
#include "features/settings/preferences/HelpCenter.h"
#include "features/settings/preferences/PersonalizationPageState.h"
#include "features/settings/preferences/StorageUsage.h"
#include "shared/people/PersonStyle.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using GlobalLook = ContainerTest;

TEST(FontSizeLabel, NamesTheDefaultAndRoundsTheRest)
{
    const struct {
        double size;
        QString label;
    } cases[] = {{14, "Standard"}, {15.5, "16"}, {12, "12"}, {24, "24"}};
    // Only 14 gets a word. Other sizes become whole numbers, with a half going up: 15.5 reads
    // "16".
    for (const auto& [size, label] : cases)
        EXPECT_EQ(fontSizeLabel(size), label) << size;
}

TEST_F(GlobalLook, AStoredGlobalSizeOutsideTheRangeReadsAsTheDefault)
{
    await(appContainer().setAccount("a1"));
    const struct {
        double stored;
        // A size outside the range falls back to 14 and is not clamped to the nearest end: 30
        // reads as 14, not 24. The ends 12 and 24 themselves are kept, and NaN counts as outside.
        double read;
    } cases[] = {{15.5, 15.5}, {12, 12}, {24, 24}, {30, 14}, {8, 14}, {std::nan(""), 14}, {-1e300, 14}};
    for (const auto& [stored, read] : cases) {
        accountPreferencesProvider().setNumber("msg_font_size_v2", stored);
        // A new notifier is built for each row, so the value comes from what was just stored and
        // not from a notifier that read an earlier row.
        EXPECT_EQ(MessageSettingsNotifier(accountPreferencesProvider()).value().fontSize, read) << stored;
    }
}

TEST(PickerPresets, MarkOnlyAnExactMatch)
{
    EXPECT_EQ(presetGradientOf(ChatBackground::ofGradient(presetGradients().at(7))), 7);
    // The first two colours of a preset are not that preset: the whole list has to be equal.
    EXPECT_EQ(presetGradientOf(ChatBackground::ofGradient(presetGradients().at(7).mid(0, 2))), -1);
    EXPECT_EQ(presetGradientOf(ChatBackground::ofColor(Qt::white)), -1);
    EXPECT_EQ(presetGradientOf({}), -1);
    EXPECT_EQ(presetGradients().at(13), (QList<QColor>{0x0F2027u, 0x203A43u, 0x2C5364u}))
        << "the stored order";

    EXPECT_EQ(bubblePresets().size(), 20);
    EXPECT_EQ(bubblePresets().indexOf(BubbleColors{}), -1) << "the default pair is no preset";
    // Presets 0 and 16 share the white incoming colour: only both colours tell them apart.
    EXPECT_EQ(bubblePresets().indexOf(BubbleColors{0xF1F5F9u, Qt::white}), 16);
}

TEST(HelpCentre, FiltersQuestionsAndAnswersIgnoringCase)
{
    const auto all = faqCategories(AppLanguage::en, "Zed");
    QList<qsizetype> counts;
    for (const auto& category : all)
        counts.append(category.items.size());
    EXPECT_THAT(counts, ElementsAre(4, 3, 5, 4, 4, 4));
    // An empty query filters nothing out, so all six categories stay.
    EXPECT_EQ(filterFaq(all, "").size(), 6);

    // Each result is a category holding just its matching items. The first question found does not
    // contain the word itself, so its answer must have matched.
    const auto found = filterFaq(all, "PASSWORD");
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).items.at(0).question, "How do I register an account?");
    EXPECT_EQ(found.at(1).items.at(0).question, "Is chat history secure?");
    EXPECT_EQ(found.at(2).items.at(0).question, "How do I change my password?");
    EXPECT_TRUE(found.at(2).items.at(0).answer.contains("SMS code"));
    EXPECT_FALSE(all.at(0).items.at(0).answer.contains("cannot be changed"));

    EXPECT_EQ(filterFaq(all, "Zed").size(), 2) << "the server's name stands in two answers";
    EXPECT_TRUE(filterFaq(all, "no such thing").isEmpty());
    EXPECT_EQ(faqCategories(AppLanguage::zhTW, "Zed").first().title, "入门指南");
}

TEST(NicknameChoice, ReadsAnyOrderAndKeepsToThePalettes)
{
    // Numbers past either end are pulled to the nearest entry: 9 becomes 7 and -1 becomes 0. Text
    // that is no number gives 0, and a repeated key takes its last value. In the last row the
    // space before "bg" keeps that key from being recognised, so its 1 is not read.
    const struct {
        QString stored;
        NicknameChoice choice;
    } cases[] = {
        {"", {0, 0}},     {"name:12", {0, 12}},           {"bg:9,name:-1", {7, 0}},
        {"bg:x", {0, 0}}, {"name:3,bg:2,name:5", {2, 5}}, {"colour:red, bg:1", {0, 0}},
    };
    for (const auto& [stored, choice] : cases) {
        EXPECT_EQ(NicknameChoice::parse(stored), choice) << stored.toStdString();
        // Names elsewhere show the colour this page shows as chosen.
        if (stored.contains("name:"))
            EXPECT_EQ(PersonStyle::nameColors(stored), PersonStyle::namePalette().at(choice.name))
                << stored.toStdString();
    }
    // Writing back normalises the text: the background comes first and the overridden name:3 is
    // gone.
    EXPECT_EQ(NicknameChoice::parse("name:3,bg:2,name:5").text(), "bg:2,name:5");
    EXPECT_EQ(profileBackgrounds().at(1).first(), QColor(0x43C6AC));
}

TEST_F(GlobalLook, StorageIsCountedByKindAndAMissingFolderCountsNothing)
{
    const auto folder = scratchPath("data");
    QDir().mkpath(folder + "/deep");
    // The assertion returns from this lambda only, not from the test. The file closes when the
    // lambda ends, so its bytes are on disk before the folder is measured.
    const auto write = [&](const QString& name, qsizetype size) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    };
    // The suffix is compared without case, subfolders are entered, and only the last suffix
    // decides: archive.jpg.bak is no image. That leaves 3 + 4 = 7 bytes as other.
    write("PHOTO.JPG", 10);
    write("deep/clip.MKV", 20);
    write("notes.txt", 3);
    write("archive.jpg.bak", 4);
    // A link must not count its target again, or images would come to 20.
    QFile::link(folder + "/PHOTO.JPG", folder + "/again.jpg");
    EXPECT_EQ(measureFolder(folder), (StorageUsage{.images = 10, .videos = 20, .other = 7}));
    EXPECT_EQ(measureFolder(scratchPath("nowhere")), StorageUsage());

    // The unit is chosen from the byte count before rounding, so 1048575 stays in KB and reads
    // "1024.0 KB". Bytes have no decimals, KB and MB one, GB two.
    const struct {
        qint64 bytes;
        QString text;
    } sizes[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {qint64(1) << 30, "1.00 GB"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(storageSizeText(bytes), text) << bytes;
}

TEST(ContentCredits, OpenOnlyHttpsLinks)
{
    EXPECT_TRUE(opensCreditLink("https://www.apache.org/licenses/LICENSE-2.0"));
    for (const auto* link :
         {"http://example.org", "mailto:a@b.c", "file:///etc/passwd", "https://", "not a link"})
        EXPECT_FALSE(opensCreditLink(link)) << link;
    EXPECT_TRUE(ContentCreditsPageState::document().contains("SIL Open Font License 1.1"));
}

} // namespace
} // namespace jorvex
