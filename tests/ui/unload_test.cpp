// Windows that are opened and closed again and again leave nothing behind:
// no widget, no object, and no memory that keeps growing.
#include "tests/support/fakedialogs.h"
#include "tests/support/liveobjects.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace tessaro {
namespace {

struct Session {
    Session() : game({dialogs, clock, random, std::filesystem::path(folder.path().toStdString())}) { game.start(); }

    void choose(const char* item) { game.board(8)->findChild<QAction*>(QString::fromUtf8(item))->trigger(); }
    // Lets the windows show and paint, and those that were closed really go.
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class Find>
    void click(Find&& find, const char* name)
    {
        QWidget* window = find();
        ASSERT_NE(window, nullptr) << name;
        auto* button = window->findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // One visit to each side window, as a player makes it: open from the
    // menu, look, and close with the window's own button or its frame.
    void visit(bool byframe)
    {
        choose("mnuscore");
        settle();
        click([this] { return game.leaderboard(); }, "Level");
        settle();
        if (byframe) game.leaderboard()->close();
        else click([this] { return game.leaderboard(); }, "Command1");
        choose("mnuhelp");
        settle();
        if (byframe) game.help()->close();
        else click([this] { return game.help(); }, "Command11");
        settle();
    }

    QTemporaryDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2026, 12, 23}};
    ClockRandom random;
    Game game;
};

std::string classes(const std::vector<const QObject*>& objects)
{
    std::map<std::string, int> counts;
    for (const QObject* object : objects) ++counts[object->metaObject()->className()];
    std::string text;
    for (const auto& [name, count] : counts) text += name + " ×" + std::to_string(count) + " ";
    return text;
}

TEST(Unload, ManyVisitsToTheSideWindowsLeaveNoWidgetOrObject)
{
    if (!testing::LiveObjects::available()) GTEST_SKIP() << "this Qt does not report its objects";
    Session run;
    // The first visits build what the game keeps for good (fonts, style).
    run.visit(false);
    run.visit(true);
    const auto widgets = QApplication::allWidgets().size();
    testing::LiveObjects live;
    for (int cycle = 0; cycle < 100; ++cycle) run.visit(cycle % 2 == 1);
    const auto kept = live.objects();
    EXPECT_TRUE(kept.empty()) << classes(kept);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(run.game.windows().loadorder(), QStringList{QStringLiteral("Form1")});
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
// Resident memory in KiB, as the system counts it.
long residentkib()
{
    long kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
        std::fclose(status);
    }
    return kib;
}

TEST(Unload, ManyVisitsToTheSideWindowsKeepNoMemory)
{
    // Nothing a visit leaves may pile up: 300 visits kept 10 MB of button
    // pictures when every new window's faces were cached anew.
    Session run;
    for (int cycle = 0; cycle < 20; ++cycle) run.visit(cycle % 2 == 1);
    const long before = residentkib();
    for (int cycle = 0; cycle < 300; ++cycle) run.visit(cycle % 2 == 1);
    const long grown = residentkib() - before;
    EXPECT_LT(grown, 2048) << "300 visits grew the game by " << grown << " KiB";
}
#endif

} // namespace
} // namespace tessaro
