#include "bootstrap/FeatureList.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlEngine>
#include <QRegularExpression>

namespace jorvex {
namespace {

constexpr auto notFound = "Jorvex.Views/NotFoundPage";

/// An address that the code opens, and where.
struct Opened {
    QString address;
    QString where;
};

/// The line without its trailing comment, or empty for a comment line.
QString codeOf(const QString& line)
{
    const auto trimmed = line.trimmed();
    if (trimmed.startsWith("//") || trimmed.startsWith('*') || trimmed.startsWith("/*"))
        return {};
    static const QRegularExpression trailingComment(R"(\s//\s.*$)");
    return QString(line).remove(trailingComment);
}

/// The in-app addresses of one line: every literal that starts with "/" and a letter, and every
/// makeAddress({...}) whose first segment is a literal. A literal that follows "+" is a tail of a path, one
/// that follows startsWith( is a prefix, and one whose first segment has a dot names a file: none opens a
/// page. A literal prefix that ends in "/" and is followed by "+" is completed with an id. Segments that
/// the code computes become ids too.
QStringList addressesIn(const QString& line)
{
    QStringList found;
    static const QRegularExpression literal(
        R"re((\+\s*|startsWith\(\s*|== \s*|contains\(\s*)?"(/[a-z][^"\s]*)"(\s*\+)?)re");
    for (const auto& match : literal.globalMatch(line)) {
        const auto before = match.captured(1);
        auto address = match.captured(2);
        if (before.startsWith('+') || before.startsWith("startsWith") || before.startsWith("contains"))
            continue;
        if (address.section('/', 1, 1).section('?', 0, 0).contains('.') || address.startsWith("/select,"))
            continue;
        if (address.endsWith('/')) {
            if (match.captured(3).isEmpty())
                continue;
            address += "1";
        }
        found.append(address.section('?', 0, 0));
    }
    static const QRegularExpression built(R"re(makeAddress\(\{\s*"([a-z][^"]*)"([^}]*)\})re");
    for (const auto& match : built.globalMatch(line)) {
        QStringList segments{match.captured(1)};
        for (auto segment : match.captured(2).split(',', Qt::SkipEmptyParts)) {
            segment = segment.trimmed();
            segments.append(segment.startsWith('"') && segment.endsWith('"')
                                ? segment.mid(1, segment.size() - 2)
                                : QStringLiteral("1"));
        }
        found.append('/' + segments.join('/'));
    }
    return found;
}

/// Every address that the product's code opens. The network, storage and platform code of the core hold
/// server and file paths, not addresses, so only the router and the session's wiring are read there.
QList<Opened> openedAddresses()
{
    const QString root = JORVEX_SOURCE_DIR "/app";
    QList<Opened> opened;
    QDirIterator files(root, {"*.cpp", "*.h", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const auto path = files.next();
        const auto relative = path.mid(root.size() + 1);
        if (relative.startsWith("core/") && !relative.startsWith("core/router/") &&
            !relative.startsWith("core/services/wiring/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int number = 0;
        const bool registers = relative.endsWith("Feature.cpp");
        for (const auto& line : QString::fromUtf8(file.readAll()).split('\n')) {
            ++number;
            const auto code = codeOf(line);
            // A feature's own patterns are what is registered; what it opens is checked like any other.
            if (registers && code.contains(QRegularExpression(R"(\badd(Panel|Destination)?\()")))
                continue;
            for (const auto& address : addressesIn(code))
                opened.append({address, QString("%1:%2").arg(relative).arg(number)});
        }
    }
    return opened;
}

class Addresses : public ContainerTest {
protected:
    void SetUp() override { registerFeatures(features); }

    Router router;
    QQmlEngine engine;
    Features features{.router = router, .engine = engine};
};

TEST_F(Addresses, TheScanFindsAddressesInEveryFormThatTheCodeWrites)
{
    const struct {
        QString line;
        QStringList addresses;
    } cases[] = {
        {R"(router().push("/search");)", {"/search"}},
        {R"(onClicked: Nav.open("/moments/user/" + encodeURIComponent(row.userId) + "?name=" + x))",
         {"/moments/user/1"}},
        {R"(Link { title: Texts.get("about"); address: "/settings/about" })", {"/settings/about"}},
        {R"(push(router().pageFor(update ? "/wallet/set-password?update=true" : "/wallet/set-password"));)",
         {"/wallet/set-password", "/wallet/set-password"}},
        {R"(router().push(makeAddress({"group", chatId(), "profile"}, {{"name", name}}));)",
         {"/group/1/profile"}},
        {R"(reloadAfter(router().push(makeAddress({"emoji-store"}, {{"tab", tab}}))));)", {"/emoji-store"}},
        {R"(const auto path = appTempDirectory() + "/group-qr.png";)", {}},
        {R"(QUrl(buildInfo::siteOrigin() + "/release-manifest.json"))", {}},
        {R"(return address.startsWith("/uploads/") || x;)", {}},
        {R"(makeAddress({chatItemTypeName(type), chatId, "profile"}))", {}},
    };
    for (const auto& [line, addresses] : cases)
        EXPECT_EQ(addressesIn(line), addresses) << line.toStdString();
    EXPECT_EQ(codeOf(R"(    // "/group/7/profile?name=Team": an example)"), "");
}

TEST_F(Addresses, EveryAddressThatTheCodeOpensIsRegistered)
{
    const auto opened = openedAddresses();
    // The scan must see the product's entries, or this test would pass on nothing.
    ASSERT_GT(opened.size(), 100);
    QStringList unregistered;
    for (const auto& [address, where] : opened) {
        if (router.pageFor(address).view == notFound)
            unregistered.append(address + "  (" + where + ")");
    }
    EXPECT_THAT(unregistered, IsEmpty());
}

TEST_F(Addresses, EveryRailDestinationAndPanelHasItsPage)
{
    for (const auto destination :
         {DesktopDestination::messages, DesktopDestination::contacts, DesktopDestination::portal,
          DesktopDestination::discover, DesktopDestination::moments, DesktopDestination::me})
        EXPECT_NE(router.pageFor(destination).view, notFound) << int(destination);

    // The panel types run from the first after none to the last, channelEdit.
    QList<int> missing;
    for (int type = int(DesktopPanelType::none) + 1; type <= int(DesktopPanelType::channelEdit); ++type) {
        if (router.pageFor(DesktopProfileInfo{DesktopPanelType(type), QStringLiteral("1")}).view == notFound)
            missing.append(type);
    }
    EXPECT_THAT(missing, IsEmpty());
}

} // namespace
} // namespace jorvex
