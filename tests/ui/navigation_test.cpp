// Switching boards by menu and F1 to F5, the help and score windows, and
// the exit, on the real windows of a whole game.
#include "tests/support/fakedialogs.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Drives a whole game through real board windows and checks which windows are loaded, visible,
// running or gone. Session builds a game on fake dialogs, a fixed clock and a temporary folder,
// and starts it. The tests act through press, choose and click or call the game's switchto, then
// compare visibleboards and the load order. Boards are named by tile count, so 8 is 3×3 and 48 is
// 7×7. Closed windows are destroyed only when deferred deletions are delivered, so checks on
// destruction come after flush.
struct Session {
    Session() : game({dialogs, clock, random, std::filesystem::path(folder.path().toStdString())})
    {
        game.start();
    }
    ~Session() { flush(); }

    // Lets windows that were unloaded really go.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    BoardWindow* board(int tiles) const { return game.board(tiles); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Sends the key to the board itself, made active first so that its shortcuts respond. The
    // assertion leaves only this helper when it fails; the calling test goes on. The board must
    // already be loaded.
    void press(int tiles, Qt::Key key)
    {
        BoardWindow* window = board(tiles);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key);
    }
    // Finds the menu action by its object name and triggers it without opening the menu. The board
    // must be loaded, since its pointer is used unchecked; a missing action fails with the name in
    // the message.
    void choose(int tiles, const char* item)
    {
        QAction* action = board(tiles)->findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // Gives tile counts in ascending order, so a test can compare the whole vector: {15} means
    // that 4×4 is visible and no other board is. Boards not yet loaded give null and are skipped.
    std::vector<int> visibleboards() const
    {
        std::vector<int> shown;
        for (const int tiles : {8, 15, 24, 35, 48})
            if (board(tiles) && board(tiles)->isVisible()) shown.push_back(tiles);
        return shown;
    }

    // Members are built from top to bottom and destroyed in reverse, so game, which is handed the
    // ones above it, must stay last. The folder is removed only after the game has gone.
    QTemporaryDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2026, 12, 22}};
    ClockRandom random;
    Game game;
};

TEST(Navigation, ProgramStartsOnTheThreeByThreeBoardAlone)
{
    Session run;
    EXPECT_EQ(run.game.windows().loadorder(), QStringList{QStringLiteral("Form1")});
    ASSERT_NE(run.board(8), nullptr);
    EXPECT_TRUE(run.board(8)->isVisible());
    EXPECT_EQ(run.board(8)->windowTitle(), QStringLiteral("Tessaro3X3"));
}

TEST(Navigation, FunctionKeyDuringARunningGameLeavesItRunningHidden)
{
    Session run;
    BoardWindow* small = run.board(8);
    run.click(small->startbutton());
    small->tick();
    small->tick();
    run.press(8, Qt::Key_F2);

    // The boards hidden on the way are loaded first, the chosen one last.
    EXPECT_EQ(run.game.windows().loadorder(),
              (QStringList{"Form1", "Form3", "Form4", "Form5", "form2"}));
    EXPECT_EQ(run.visibleboards(), std::vector<int>{15});
    // Switching hides the running board but must not stop its timer.
    EXPECT_TRUE(small->timer().isActive());
    BoardWindow* large = run.board(15);
    EXPECT_EQ(large->windowTitle(), QStringLiteral("Tessaro4X4"));
    EXPECT_FALSE(large->tile(0)->isEnabled());
    EXPECT_EQ(large->movelabel()->text(), QStringLiteral("0次"));
    EXPECT_EQ(large->timelabel()->text(), QStringLiteral("0秒"));
    // The loads reset the shared clock; the hidden game counts on from 0.
    EXPECT_EQ(run.game.state().elapsedsec, 0);
    // Two ticks came before the switch, but the loads set the shared count back to 0, so this one
    // shows 0:1 and not 0:3.
    small->tick();
    EXPECT_EQ(small->timelabel()->text(), QStringLiteral("0:1"));

    run.press(15, Qt::Key_F1);
    EXPECT_EQ(run.visibleboards(), std::vector<int>{8});
    EXPECT_TRUE(small->timer().isActive());
    EXPECT_TRUE(small->tile(0)->isEnabled());
    // Going back to 3×3 reuses the loaded windows; a count above five would mean that a board was
    // loaded twice.
    EXPECT_EQ(run.game.windows().loadorder().size(), 5);
}

TEST(Navigation, FunctionKeysThreeToFiveSwitchAsTheirItemsDo)
{
    // Each key pressed on the board that is shown, as a player presses it.
    struct Case { int from; Qt::Key key; int to; const char* title; };
    // The rows form one chain on a single session: each from is the to of the row before, and the
    // first is the starting board. Reordering or removing a row breaks the chain, because the key
    // would go to a hidden board.
    const Case cases[] = {
        {8, Qt::Key_F3, 24, "Tessaro5X5"}, {24, Qt::Key_F4, 35, "Tessaro6X6"}, {35, Qt::Key_F5, 48, "Tessaro7X7"},
        {48, Qt::Key_F3, 24, "Tessaro5X5"}, {24, Qt::Key_F5, 48, "Tessaro7X7"}, {48, Qt::Key_F4, 35, "Tessaro6X6"},
    };
    Session run;
    for (const Case& c : cases) {
        run.press(c.from, c.key);
        EXPECT_EQ(run.visibleboards(), std::vector<int>{c.to}) << c.title;
        ASSERT_NE(run.board(c.to), nullptr) << c.title;
        EXPECT_EQ(run.board(c.to)->windowTitle().toStdString(), c.title);
    }
}

TEST(Navigation, EveryItemFromEveryBoardShowsExactlyOneBoard)
{
    Session run;
    const char* items[] = {"mnu3X3", "mnu4X4", "mnu5X5", "mnu6X6", "mnu7X7"};
    const int sizes[] = {8, 15, 24, 35, 48};
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            // The pass before ended on another board, so the starting one is shown again. The 25
            // pairs include the five where an item picks the board already shown.
            run.game.switchto(sizes[from]);
            run.choose(sizes[from], items[to]);
            EXPECT_EQ(run.visibleboards(), std::vector<int>{sizes[to]}) << from << "→" << to;
        }
    // Loaded once each, whatever the number of switches.
    EXPECT_EQ(run.game.windows().loadorder().size(), 5);
}

TEST(Navigation, SameSizeLeavesTheWindowAndLoadsTheOthersInOrder)
{
    Session run;
    // The first two captions stand in for the deal, to show that choosing the same size does not
    // shuffle again.
    const QString deal = run.board(8)->tile(0)->text() + run.board(8)->tile(1)->text();
    run.press(8, Qt::Key_F1);
    EXPECT_EQ(run.visibleboards(), std::vector<int>{8});
    EXPECT_EQ(run.game.windows().loadorder(), (QStringList{"Form1", "form2", "Form3", "Form4", "Form5"}));
    EXPECT_EQ(run.board(8)->tile(0)->text() + run.board(8)->tile(1)->text(), deal);
    // From the 5×5 board the order of hiding puts the 3×3 board second.
    Session other;
    // Form1 is loaded by the start and keeps its first place. The hidden boards form2, Form4 and
    // Form5 follow, and the chosen Form3 comes last.
    other.game.switchto(24);
    EXPECT_EQ(other.game.windows().loadorder(), (QStringList{"Form1", "form2", "Form4", "Form5", "Form3"}));
}

TEST(Navigation, PausedGameIsStillPausedWhenShownAgain)
{
    Session run;
    BoardWindow* small = run.board(8);
    run.click(small->startbutton());
    run.click(small->pausebutton());
    run.game.switchto(35);
    run.game.switchto(8);
    // Caption, stopped timer and disabled tiles make up the paused state together; a switch away
    // and back must change none of them.
    EXPECT_EQ(small->pausebutton()->text(), QStringLiteral("繼續"));
    EXPECT_FALSE(small->timer().isActive());
    EXPECT_FALSE(small->tile(0)->isEnabled());
}

TEST(Navigation, HelpAndScoresOpenOnceAndCloseAlone)
{
    Session run;
    run.choose(8, "mnuhelp");
    QWidget* help = run.game.help();
    ASSERT_NE(help, nullptr);
    // A second choice must find the open window again, so the pointer stays the same and the load
    // order gains no second entry.
    run.choose(8, "mnuhelp");
    EXPECT_EQ(run.game.help(), help);
    EXPECT_TRUE(help->isVisible());
    run.choose(8, "mnuscore");
    QWidget* scores = run.game.leaderboard();
    ASSERT_NE(scores, nullptr);
    run.choose(8, "mnuscore");
    EXPECT_EQ(run.game.leaderboard(), scores);
    EXPECT_EQ(run.game.windows().loadorder(), (QStringList{"Form1", "Form6", QStringLiteral("名次榜")}));

    // The QPointer turns null when the window is destroyed, while the raw help pointer would
    // dangle and must not be used after the flush.
    QPointer<QWidget> closed(help);
    help->close();
    Session::flush();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(run.game.help(), nullptr);
    EXPECT_TRUE(run.board(8)->isVisible());
    run.choose(8, "mnuhelp");
    // Only non-null is asked for, as a new window may get the address of the destroyed one.
    EXPECT_NE(run.game.help(), nullptr);
}

TEST(Navigation, ScoresAndHelpReachAScreenReaderAsWindows)
{
    // A screen reader lists a window by its role and reads its caption; the
    // two side windows must be listed like the board windows are.
    Session run;
    run.choose(8, "mnuscore");
    run.choose(8, "mnuhelp");
    struct Case { QWidget* window; const char* caption; };
    // The pointers are read when the array is built, so both side windows must be opened before
    // it.
    const Case cases[] = {{run.board(8), "Tessaro3X3"}, {run.game.leaderboard(), "Tessaro排行榜"}, {run.game.help(), "遊戲說明"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr) << c.caption;
        // Qt keeps ownership of the interface, so the test does not delete it.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(c.window);
        ASSERT_NE(reader, nullptr) << c.caption;
        EXPECT_EQ(reader->role(), QAccessible::Window) << c.caption;
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.caption);
    }
}

TEST(Navigation, ExitClosesEveryWindowAndEndsTheGame)
{
    struct Case { bool everything; int windows; };
    // Just after the start only Form1 is loaded, which makes 1. A switch loads all five boards,
    // and scores and help bring the total to 7.
    for (const Case c : {Case{false, 1}, Case{true, 7}}) {
        Session run;
        QSignalSpy over(&run.game, &Game::over);
        if (c.everything) {
            run.game.switchto(48);
            run.choose(48, "mnuscore");
            run.choose(48, "mnuhelp");
        }
        // Collected before the exit, because afterwards the load order is empty and gives no names
        // to look up.
        std::vector<QPointer<QWidget>> windows;
        for (const QString& name : run.game.windows().loadorder()) windows.emplace_back(run.game.windows().find(name));
        EXPECT_EQ(static_cast<int>(windows.size()), c.windows);
        run.choose(c.everything ? 48 : 8, "mnuexit");
        // One signal for the whole game, however many windows are closed.
        EXPECT_EQ(over.count(), 1);
        EXPECT_TRUE(run.game.windows().loadorder().isEmpty());
        Session::flush();
        for (const auto& window : windows) EXPECT_TRUE(window.isNull());
    }
}

TEST(Navigation, ExitUnloadsTheLastLoadedWindowFirst)
{
    Session run;
    run.game.switchto(48);
    run.choose(48, "mnuscore");
    run.choose(48, "mnuhelp");
    std::vector<std::string> gone;
    for (const QString& name : run.game.windows().loadorder()) {
        QWidget* window = run.game.windows().find(name);
        // The name is copied into the handler, which runs after the loop has ended.
        QObject::connect(window, &QObject::destroyed, [&gone, name] { gone.push_back(name.toStdString()); });
    }
    run.choose(48, "mnuexit");
    Session::flush();
    // The exact reverse of loading: help was opened after the scores, so Form6 goes first and the
    // starting board last. Deferred deletions are delivered in the order they were posted, so this
    // shows the order of unloading.
    const std::vector<std::string> order{"Form6", "名次榜", "Form5", "Form4", "Form3", "form2", "Form1"};
    EXPECT_EQ(gone, order);
}

TEST(Navigation, ClosingABoardThroughItsFrameEndsTheGame)
{
    Session run;
    QSignalSpy over(&run.game, &Game::over);
    // The board closed below is not the one the game started on, and the hidden boards are still
    // loaded; closing it must end the game for all of them.
    run.game.switchto(15);
    run.board(15)->close();
    EXPECT_EQ(over.count(), 1);
    EXPECT_TRUE(run.game.windows().loadorder().isEmpty());
}

} // namespace
} // namespace tessaro
