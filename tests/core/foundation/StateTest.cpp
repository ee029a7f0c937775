/*
 * Checks a keyed list model, the container's change of account, the preferences file, and the
 * theme and language that are stored in it. The two list tests build a model of their own; the
 * others run on the container's fixture and take their services and files from it. Those about
 * accounts await a switch before they look at a service, since the container changes over when the
 * event loop turns, not inside the call. Two of those about preferences reopen the file through a
 * new object, so that the values they compare have been written out.
 */
#include "core/i18n/LanguageNotifier.h"
#include "core/state/ListModel.h"
#include "core/theme/ThemeModeNotifier.h"
#include "core/utils/AccountPreferences.h"
#include "core/utils/Files.h"
#include "core/utils/ProfileLock.h"
#include "support/OwnMemory.h"
#include "support/Rounds.h"
#include "support/Testing.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <random>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace jorvex {
namespace {

using Words = ListModel<QString>;

TEST(ListModel, BecomesAnyListWithoutAReset)
{
    // The function gives a row's key, here its first letter: "a0" turning into "a1" is the same
    // row with a new text, while "a0" and "b0" are two rows.
    Words model([](const QString& row) { return row.left(1); });
    // In this mode the tester aborts at the first signal or index that breaks the model's
    // contract, so a wrong range of rows shows at the assign that caused it.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QSignalSpy resets(&model, &Words::modelReset);
    // A fixed seed gives the same lists on each run of one build, so a round that fails can be
    // repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        QStringList wanted;
        for (const auto key : QString("abcdefghij"))
            wanted.append(key + QString::number(random() % 2));
        // Shuffling before the cut leaves it to chance which letters drop out. The length is 0 to
        // 10, so a round may also go to or from the empty list.
        std::ranges::shuffle(wanted, random);
        wanted.resize(random() % 11);
        model.assign(wanted);
        ASSERT_EQ(model.rows(), wanted);
    }
    EXPECT_EQ(resets.count(), 0);
}

TEST(ListModel, MovesOneRowWhenOneRowRoseOrSank)
{
    Words model([](const QString& row) { return row; });
    model.assign({"a", "b", "c", "d"});
    const QSignalSpy moves(&model, &Words::rowsMoved);
    // "d" rises from the last place to the first, one move where shifting the other three would
    // take three. The next assign sinks it again, which makes two moves in all.
    model.assign({"d", "a", "b", "c"});
    model.assign({"a", "b", "c", "d"});
    EXPECT_EQ(moves.count(), 2);
}

using State = ContainerTest;

TEST_F(State, OnlyTheAccountsServicesGoWithTheAccount)
{
    static const Provider<QObject> ofAccount{Lifetime::account};
    static const Provider<QObject> ofProcess{Lifetime::process};
    await(appContainer().setAccount("a"));
    // A QPointer turns null when its object is destroyed, so the test can ask after a service that
    // may be gone.
    const QPointer first = &ofAccount();
    const QPointer shared = &ofProcess();

    // Choosing the account that is already current must leave its services alive.
    await(appContainer().setAccount("a"));
    EXPECT_TRUE(first);
    await(appContainer().setAccount("b"));
    EXPECT_FALSE(first);
    EXPECT_EQ(shared, &ofProcess());
}

/// A service of the account that ends its own account, and goes on in its own call afterwards.
struct SignsOut : QObject {
    // The container is called from inside a service that the switch will destroy. The count
    // afterwards writes to a member, so destroying the service within the call would make that a
    // write to freed memory.
    void signOut()
    {
        switched = appContainer().setAccount({});
        calls += 1;
    }

    Task<bool> switched = readyTask(false);
    int calls = 0;
};

TEST_F(State, TheAccountChangesOnTheNextTurnAndOnlyWhileItIsStillWanted)
{
    static const Provider<SignsOut> ofAccount{Lifetime::account};
    await(appContainer().setAccount("a"));
    const QPointer<SignsOut> service = &ofAccount();
    service->signOut();
    EXPECT_EQ(service->calls, 1);
    EXPECT_EQ(appContainer().accountId(), "a");

    // The copy outlives the service, whose own member goes with it during the switch that is
    // awaited here.
    const auto switched = service->switched;
    EXPECT_TRUE(await(switched));
    EXPECT_FALSE(service);
    EXPECT_EQ(appContainer().accountId(), "");

    // The condition says that the switch is no longer wanted, so its task yields false and the
    // account stays signed out.
    EXPECT_FALSE(await(appContainer().setAccount("b", [] { return false; })));
    EXPECT_EQ(appContainer().accountId(), "");
}

TEST_F(State, DamagedPreferencesReadAsNothingAndCanBeWrittenAgain)
{
    QFile file(scratchPath("damaged.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    file.write(QByteArray("[\xff\x00=\n=\ncount=many\n", 17));
    file.close();

    Preferences preferences(file.fileName());
    EXPECT_FALSE(preferences.integer("count"));
    preferences.setInteger("count", 3);
    EXPECT_TRUE(preferences.commit());
    EXPECT_EQ(Preferences(file.fileName()).integer("count"), 3);
}

/// The first file of a folder that someone creates or opens, from the moment this is made.
class FirstTouched {
public:
    // Events queue up from the moment the watch is added, so make this before the work that it is
    // to observe starts.
    explicit FirstTouched(const QString& folder) : events_(inotify_init1(IN_CLOEXEC))
    {
        inotify_add_watch(events_, QFile::encodeName(folder).constData(), IN_CREATE | IN_OPEN);
    }
    ~FirstTouched() { ::close(events_); }

    // Blocks until something happens in the folder. One read may bring several events, and the
    // name comes from the first; it is empty if the read fails or the event names no entry.
    QString await()
    {
        alignas(inotify_event) char buffer[4096];
        const auto length = ::read(events_, buffer, sizeof buffer);
        const auto* event = reinterpret_cast<const inotify_event*>(buffer);
        // A failed read gives -1. The cast keeps the comparison signed; against a bare sizeof, -1
        // would turn into a huge number and pass.
        return length >= qsizetype(sizeof(inotify_event)) && event->len ? QString::fromUtf8(event->name)
                                                                        : QString();
    }

private:
    int events_;
};

TEST_F(State, TwoProcessesWritingThePreferencesAtOnceKeepWhatEachWrote)
{
    const auto path = scratchPath("shared/preferences.ini");
    Preferences(path).setString("first", "written");
    // Made while the file holds "first" alone, so "theirs" can survive only if the commit takes in
    // what was added since.
    Preferences ours(path);
    ProfileLock otherWriter(path + ".lock");
    ASSERT_TRUE(otherWriter.lock());

    // The other process is between reading the file and writing it back as ours writes.
    bool committed = false;
    // Comes after the other's lock is taken, whose file would otherwise be the first one touched,
    // and before the thread, whose first step must not be missed.
    FirstTouched touched(QFileInfo(path).absolutePath());
    std::thread writing([&] {
        ours.setString("ours", "mine");
        committed = ours.commit();
    });
    // Ours tries the other's lock and waits, rather than write a file of its own beside it: the first file
    // that it touches is the lock that it makes.
    const auto first = touched.await();
    {
        // The block closes the file, which flushes the line, before the lock is given up and ours
        // may go on.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::Append));
        file.write("theirs=written\n");
    }
    otherWriter.unlock();
    // Joining makes it sound to read the plain bool that the thread wrote.
    writing.join();

    EXPECT_THAT(first.toStdString(), StartsWith("preferences.ini.lock"));
    EXPECT_TRUE(committed);
    Preferences after(path);
    EXPECT_EQ(after.string("theirs"), "written");
    EXPECT_EQ(after.string("ours"), "mine");
    EXPECT_EQ(after.string("first"), "written");
}

TEST_F(State, ThousandsOfWritesOfThePreferencesAndOfDurableFilesHoldNoFileThreadOrMemory)
{
    Preferences preferences(scratchPath("rounds/preferences.ini"));
    const auto round = [&](int number) {
        // Twenty keys are used in turn, so rounds 0 and 20 both write "key 0". The file soon stops
        // growing, and growth after that is not the data's own.
        preferences.setString(QString("key %1").arg(number % 20),
                              QString(200, 'x') + QString::number(number));
        EXPECT_TRUE(preferences.commit());
        EXPECT_TRUE(writeDurably(scratchPath("rounds/whole.bin"), QByteArray(4096, char(number))));
        settle();
    };
    expectRoundsHoldNothing(50, 2000, round, "a write");
    // The preferences keep room beside them for taking entries out on a full disk.
    EXPECT_THAT(QDir(scratchPath("rounds")).entryList(QDir::Files | QDir::Hidden),
                ElementsAre("preferences.ini", "preferences.ini.room", "whole.bin"))
        << "a temporary or lock file was left beside the two";
}

TEST_F(State, AnAccountsPreferencesAreItsOwnAndGoWithItAlone)
{
    Preferences preferences(scratchPath("accounts.ini"));
    // The two ids differ in their last character alone, so a comparison that stops short would mix
    // them up.
    const QString alice = "5f0c1d2e-0000-4000-8000-00000000000a",
                  bob = "5f0c1d2e-0000-4000-8000-00000000000b";
    AccountPreferences(preferences, alice).setInteger("font_size", 18);
    EXPECT_EQ(AccountPreferences(preferences, alice).integer("font_size"), 18);
    EXPECT_FALSE(AccountPreferences(preferences, bob).integer("font_size"));

    // Keys that older holders made with the uuid themselves, and some that only look alike.
    for (const auto& key :
         {"utilityPins." + alice, "group.nicknames." + alice + ".42", "favorite_messages_v1_" + alice,
          "utilityPins." + bob, "utilityPins." + alice + "0", QString("theme_mode")})
        preferences.setString(key, "x");
    AccountPreferences(preferences, bob).setString("tone", "bell");

    // Goes by the whole id wherever it stands in a key: at the end, before ".42" or after an
    // underscore. Alice's id followed by another "0" is a different id and stays.
    AccountPreferences::wipe(preferences, alice);
    // A blank id names no account, so it must take nothing with it.
    AccountPreferences::wipe(preferences, "  ");
    EXPECT_FALSE(AccountPreferences(preferences, alice).integer("font_size"));
    QStringList left = preferences.keys();
    left.sort();
    EXPECT_EQ(left, QStringList({"account/" + bob + "/tone", "theme_mode", "utilityPins." + alice + "0",
                                 "utilityPins." + bob}));
}

TEST_F(State, AnUnknownThemeFollowsTheSystem)
{
    preferencesProvider().setString("theme_mode", "sepia");
    auto& theme = themeModeProvider();
    theme.setSystemDark(true);
    EXPECT_TRUE(theme.isDark());
    // The system is still dark here, so a mode that was chosen must win over it.
    theme.setThemeMode(ThemeMode::light);
    EXPECT_FALSE(theme.isDark());
}

TEST_F(State, TheChosenLanguageIsRememberedAndBecomesTheLocale)
{
    preferencesProvider().setString("app_language", "zh_TW");
    // Constructing the notifier is enough to apply the stored language; nothing is set before the
    // checks below.
    LanguageNotifier language(preferencesProvider());
    EXPECT_EQ(currentLanguage(), AppLanguage::zhTW);
    EXPECT_EQ(QLocale().name(), "zh_TW");
    // The toolkit's own texts follow, those of its catalogues and those of its file dialog that they lack.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto filter = [] { return QCoreApplication::translate("FileDialog", "Filter"); };
    EXPECT_EQ(filter(), "檔案類型");
    language.setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(cancel(), "取消") << "the toolkit's catalogues are installed";
    EXPECT_EQ(filter(), "文件类型");

    // English must also undo the Chinese texts, or "Cancel" would still come out translated.
    language.setLanguage(AppLanguage::en);
    EXPECT_EQ(cancel(), "Cancel");
    EXPECT_EQ(filter(), "Filter");
    EXPECT_EQ(QLocale().name(), "en_US");
    EXPECT_EQ(preferencesProvider().string("app_language"), "en");
}

} // namespace
} // namespace jorvex
