// The arrow keys on the real board windows, headless: real key presses go
// to the shown window as the window system delivers them, to whichever
// button holds the focus.
#include "core/sizes.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/scriptedrandom.h"
#include "tests/support/shownboard.h"
#include "tests/support/tempdir.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {

using testing::OrderedDeals;

const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};

// What the player sees of a board: every tile's caption and both labels.
struct Sight {
    QStringList tiles;
    QString moves;
    QString time;
    bool operator==(const Sight&) const = default;
};

Sight look(const BoardWindow& board)
{
    Sight seen;
    for (int i = 0; i <= board.tiles(); ++i) seen.tiles << board.tile(i)->text();
    seen.moves = board.movelabel()->text();
    seen.time = board.timelabel()->text();
    return seen;
}

std::ostream& operator<<(std::ostream& out, const Sight& seen)
{
    return out << seen.tiles.join(QLatin1Char(',')).toStdString() << " " << seen.moves.toStdString() << " "
               << seen.time.toStdString();
}

// A key as the window system delivers it: to the window, which hands it
// to its focus widget.
void press(BoardWindow& board, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(board.windowHandle(), key, modifiers);
}

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

using testing::Shown;

// The blank led by clicks to a corner, an edge or the middle, and the tile
// each arrow then slides (-1: none lies that way, so nothing happens).
TEST(ArrowKeys, SlideTheTileOnTheFarSideOfTheBlank)
{
    struct Case {
        const char* where;
        int tiles;
        std::vector<int> route;
        int up, down, left, right;
    };
    const Case cases[] = {
        {"3×3 bottom-right corner", 8, {}, -1, 5, -1, 7},
        {"3×3 top-left corner", 8, {5, 2, 1, 0}, 3, -1, 1, -1},
        {"3×3 left edge", 8, {5, 4, 3}, 6, 0, 4, -1},  // not tile 2, at the end of the row above
        {"3×3 middle", 8, {5, 4}, 7, 1, 5, 3},
        {"7×7 top-right corner", 48, {41, 34, 27, 20, 13, 6}, 13, -1, -1, 5},
        {"7×7 right edge", 48, {41, 34, 27}, 34, 20, -1, 26},  // not tile 28, starting the next row
        {"7×7 bottom edge", 48, {47, 46, 45}, -1, 38, 46, 44},
        {"7×7 middle", 48, {41, 34, 27, 26, 25, 24}, 31, 17, 25, 23},
    };
    for (const Case& c : cases) {
        const int slides[] = {c.up, c.down, c.left, c.right};
        for (int k = 0; k < 4; ++k) {
            Shown w(c.tiles);
            QSignalSpy solved(&w.board, &BoardWindow::solved);
            click(w.board.startbutton());
            for (const int index : c.route) click(w.board.tile(index));
            const int blank = c.route.empty() ? c.tiles : c.route.back();
            ASSERT_EQ(w.board.tile(blank)->text(), QString()) << c.where;
            Sight expected = look(w.board);
            const int slid = slides[k];
            if (slid >= 0) {
                expected.tiles.swapItemsAt(slid, blank);
                expected.moves = QString::number(c.route.size() + 1) + QStringLiteral("次");
            }
            press(w.board, arrows[k]);
            EXPECT_EQ(look(w.board), expected) << c.where << ", arrow " << k;
            // The ordered deal is solved before the first slide: an arrow
            // that moves nothing must not end it as a click would.
            EXPECT_EQ(solved.count(), 0) << c.where << ", arrow " << k;
        }
    }
}

// Before the start, while paused and after a win the arrows do nothing;
// while running they slide whichever button has the focus, and the focus
// stays where it was.
TEST(ArrowKeys, WorkOnlyWhileRunningFromAnyFocus)
{
    enum class State { dealt, running, paused, solved };
    struct Case {
        const char* name;
        State state;
        int focus;  // a tile's index, or -1 the start and -2 the pause button
        bool slides;
    };
    const Case cases[] = {
        {"dealt", State::dealt, -1, false},
        {"running, start focused", State::running, -1, true},
        {"running, pause focused", State::running, -2, true},
        {"running, far tile focused", State::running, 0, true},
        {"running, blank focused", State::running, 8, true},
        {"paused", State::paused, -2, false},
        {"solved", State::solved, -1, false},
    };
    for (const Case& c : cases) {
        Shown w(8);
        QSignalSpy solved(&w.board, &BoardWindow::solved);
        if (c.state != State::dealt) click(w.board.startbutton());
        if (c.state == State::paused) click(w.board.pausebutton());
        if (c.state == State::solved) {
            click(w.board.tile(7));
            click(w.board.tile(8));
            ASSERT_EQ(solved.count(), 1);
        }
        QWidget* focus = c.focus == -1 ? w.board.startbutton()
                         : c.focus == -2 ? w.board.pausebutton()
                                         : static_cast<QWidget*>(w.board.tile(c.focus));
        focus->setFocus();
        ASSERT_EQ(w.board.focusWidget(), focus) << c.name;
        const Sight before = look(w.board);

        press(w.board, Qt::Key_Right);
        if (c.slides) {
            EXPECT_EQ(w.board.tile(7)->text(), QString()) << c.name;
            EXPECT_EQ(w.board.tile(8)->text(), QStringLiteral("8")) << c.name;
            EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次")) << c.name;
        } else {
            EXPECT_EQ(look(w.board), before) << c.name;
        }
        for (const Qt::Key key : arrows) press(w.board, key);
        // A button left to itself would have moved the focus with these.
        EXPECT_EQ(w.board.focusWidget(), focus) << c.name;
        if (!c.slides) {
            EXPECT_EQ(look(w.board), before) << c.name;
        }
        EXPECT_EQ(solved.count(), c.state == State::solved ? 1 : 0) << c.name;
    }
}

TEST(ArrowKeys, KeypadArrowsSlideAndHeldModifiersDoNot)
{
    Shown w(8);
    click(w.board.startbutton());
    w.board.startbutton()->setFocus();
    const Sight before = look(w.board);
    for (const Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier}) {
        w.board.startbutton()->setFocus();
        press(w.board, Qt::Key_Down, held);
        EXPECT_EQ(look(w.board), before) << held;
    }
    press(w.board, Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(w.board.tile(5)->text(), QString());
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
}

// Tab still walks start, pause, tiles; Space still clicks the focused
// button; Enter still clicks nothing.
TEST(ArrowKeys, TabSpaceAndEnterKeepTheirWays)
{
    Shown w(8);
    click(w.board.startbutton());
    w.board.startbutton()->setFocus();
    press(w.board, Qt::Key_Tab);
    EXPECT_EQ(w.board.focusWidget(), w.board.pausebutton());
    for (int i = 0; i <= 7; ++i) {
        press(w.board, Qt::Key_Tab);
        EXPECT_EQ(w.board.focusWidget(), w.board.tile(i)) << i;
    }
    press(w.board, Qt::Key_Space);  // tile 8, left of the blank, slides right
    EXPECT_EQ(w.board.tile(7)->text(), QString());
    EXPECT_EQ(w.board.tile(8)->text(), QStringLiteral("8"));
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
    // The focused button holds the blank now: Enter presses it as Space
    // does, which moves nothing, and the focus stays.
    const Sight before = look(w.board);
    press(w.board, Qt::Key_Return);
    press(w.board, Qt::Key_Enter);
    EXPECT_EQ(look(w.board), before);
    EXPECT_EQ(w.board.focusWidget(), w.board.tile(7));
    press(w.board, Qt::Key_Backtab);
    EXPECT_EQ(w.board.focusWidget(), w.board.tile(6));

    w.board.pausebutton()->setFocus();
    press(w.board, Qt::Key_Space);
    EXPECT_EQ(w.board.pausebutton()->text(), QStringLiteral("繼續"));
    press(w.board, Qt::Key_Right);
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
}

// A whole game: the tile above the blank comes down by arrow in every board
// window, each reached by its function key from a running game whose tile
// holds the focus, the later ones loaded hidden on the way.
TEST(ArrowKeys, WorkInEveryWindowAlsoOneLoadedHidden)
{
    testing::TempDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2026, 12, 22}};
    ClockRandom random;
    Game game({dialogs, clock, random, folder.path()});
    game.start();
    struct Step { int tiles; Qt::Key key; };
    const Step steps[] = {{8, Qt::Key_F1}, {15, Qt::Key_F2}, {48, Qt::Key_F5}, {24, Qt::Key_F3}, {35, Qt::Key_F4}};
    BoardWindow* previous = nullptr;
    for (const Step& s : steps) {
        if (previous) {
            QApplication::setActiveWindow(previous);
            ASSERT_TRUE(QTest::qWaitForWindowActive(previous));
            press(*previous, s.key);
        }
        BoardWindow* board = game.board(s.tiles);
        ASSERT_NE(board, nullptr) << s.tiles;
        ASSERT_TRUE(board->isVisible()) << s.tiles;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
        click(board->startbutton());
        board->tile(0)->setFocus();
        const int side = sideof(s.tiles);
        const QString above = board->tile(s.tiles - side)->text();
        press(*board, Qt::Key_Up);  // nothing lies below the blank
        EXPECT_EQ(board->movelabel()->text(), QStringLiteral("0次")) << s.tiles;
        press(*board, Qt::Key_Down);
        EXPECT_EQ(board->tile(s.tiles)->text(), above) << s.tiles;
        EXPECT_EQ(board->tile(s.tiles - side)->text(), QString()) << s.tiles;
        EXPECT_EQ(board->movelabel()->text(), QStringLiteral("1次")) << s.tiles;
        previous = board;
    }
    EXPECT_EQ(game.windows().loadorder(), (QStringList{"Form1", "Form3", "Form4", "Form5", "form2"}));
    game.exitgame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same 3×3 game, won once with clicks and once with arrows: the same
// verdict, the same name box and the same table on disk.
TEST(ArrowKeys, AGameWonWithArrowsScoresLikeOneWonWithClicks)
{
    struct Played {
        std::vector<testing::ShownBox> messages;
        std::vector<testing::ShownBox> inputs;
        std::string table;
    };
    const auto play = [](bool witharrows) {
        testing::TempDir folder;
        testing::FakeDialogs dialogs;
        dialogs.answers = {"Torvelin"};
        testing::FixedClock clock{{2026, 12, 22}};
        OrderedDeals random(8);
        Game game({dialogs, clock, random, folder.path()});
        game.start();
        BoardWindow& board = *game.board(8);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&board));
        click(board.startbutton());
        for (int second = 0; second < 12; ++second) board.tick();
        // Tile 8 steps right, tile 5 comes down and goes back up, tile 8
        // steps back: solved in four moves.
        const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left};
        const int tiles[] = {7, 4, 7, 8};
        for (int k = 0; k < 4; ++k) {
            if (witharrows) press(board, keys[k]);
            else click(board.tile(tiles[k]));
        }
        Played result{dialogs.messages, dialogs.inputs, testing::getbytes(folder.path() / "userscore3")};
        game.exitgame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result;
    };
    const Played clicked = play(false);
    const Played arrowed = play(true);

    ASSERT_EQ(arrowed.messages.size(), 1U);
    // 10 × (180 − 12) − 4 = 1676
    EXPECT_EQ(arrowed.messages[0].text, " 耶!! 您太好了!棒極了喔! 花了 12 秒就完成了!!  您獲得: 1676分");
    ASSERT_EQ(clicked.messages.size(), 1U);
    EXPECT_EQ(arrowed.messages[0].text, clicked.messages[0].text);
    EXPECT_EQ(arrowed.messages[0].title, clicked.messages[0].title);
    EXPECT_EQ(arrowed.messages[0].style, clicked.messages[0].style);
    ASSERT_EQ(arrowed.inputs.size(), 1U);
    ASSERT_EQ(clicked.inputs.size(), 1U);
    EXPECT_EQ(arrowed.inputs[0].text, clicked.inputs[0].text);
    EXPECT_EQ(arrowed.table.substr(0, 22), "Torvelin  \x8C\x06" "2026/12/22");  // 1676 = 0x068C
    EXPECT_EQ(arrowed.table, clicked.table);
}

} // namespace
} // namespace tessaro
