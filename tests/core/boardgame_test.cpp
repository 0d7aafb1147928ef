// A board window's game: its four states, the clock, the pause parity and
// the click sequence, without any window.
#include "core/boardgame.h"
#include "core/sizes.h"
#include "tests/support/scriptedrandom.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

using testing::OrderedDeals;

struct Loaded {
    explicit Loaded(int tiles) : random(tiles), game(shared, tiles, random) { game.load(); }
    GameState shared;
    OrderedDeals random;
    BoardGame game;
};

TEST(BoardGame, LoadShowsADealtBoardReadyToStart)
{
    for (const int tiles : tilecounts) {
        Loaded t(tiles);
        EXPECT_FALSE(t.game.tilesenabled());
        EXPECT_FALSE(t.game.timeron());
        EXPECT_FALSE(t.game.pausevisible());
        EXPECT_TRUE(t.game.playing());
        EXPECT_EQ(t.game.movelabel(), "0次");
        EXPECT_EQ(t.game.timelabel(), "0秒");
        EXPECT_EQ(t.game.pausecaption(), "暫停");
        EXPECT_TRUE(t.game.board().isblank(tiles + 1));
        EXPECT_EQ(t.random.reseeds, 1);
        EXPECT_EQ(t.shared.tilecount, tiles);
    }
}

// Every control follows the phase: a game played through each way in and
// out of every phase, the controls checked after each step.
TEST(BoardGame, EveryControlFollowsThePhase)
{
    enum class Press { start, pause, tick, solve };
    struct Step {
        const char* what;
        Press press;
        Phase phase;
        bool tiles;  // enabled, and the clock on with them
        bool pauseshown;
        const char* caption;
        const char* time;
    };
    const Step steps[] = {
        {"start", Press::start, Phase::running, true, true, "暫停", "0:0"},
        {"tick", Press::tick, Phase::running, true, true, "暫停", "0:1"},
        {"pause", Press::pause, Phase::paused, false, true, "繼續", "0:1"},
        {"resume", Press::pause, Phase::running, true, true, "暫停", "0:1"},
        {"pause again", Press::pause, Phase::paused, false, true, "繼續", "0:1"},
        {"start while paused", Press::start, Phase::running, true, true, "繼續", "0:0"},
        {"the caption mended", Press::pause, Phase::running, true, true, "暫停", "0:0"},
        {"tick", Press::tick, Phase::running, true, true, "暫停", "0:1"},
        {"solve", Press::solve, Phase::solved, false, true, "暫停", "0:1"},
        {"pause after the win", Press::pause, Phase::solved, false, true, "暫停", "0:1"},
        {"start after the win", Press::start, Phase::running, true, true, "暫停", "0:0"},
    };
    Loaded t(8);
    EXPECT_EQ(t.game.phase(), Phase::dealt);
    EXPECT_FALSE(t.game.tilesenabled());
    EXPECT_FALSE(t.game.pausevisible());
    EXPECT_EQ(t.game.timelabel(), "0秒");
    for (const Step& s : steps) {
        switch (s.press) {
        case Press::start: t.game.pressstart(); break;
        case Press::pause: t.game.presspause(); break;
        case Press::tick: t.game.tick(); break;
        case Press::solve:
            // The deals are ordered: tile 8 slides out and back.
            ASSERT_FALSE(t.game.clicktile(7));
            ASSERT_TRUE(t.game.clicktile(8));
            break;
        }
        EXPECT_EQ(t.game.phase(), s.phase) << s.what;
        EXPECT_EQ(t.game.tilesenabled(), s.tiles) << s.what;
        EXPECT_EQ(t.game.timeron(), s.tiles) << s.what;
        EXPECT_EQ(t.game.playing(), s.phase != Phase::solved) << s.what;
        EXPECT_EQ(t.game.pausevisible(), s.pauseshown) << s.what;
        EXPECT_EQ(t.game.pausecaption(), s.caption) << s.what;
        EXPECT_EQ(t.game.timelabel(), s.time) << s.what;
    }
}

// Disabled tiles deliver no click: before the start and while paused a
// click moves nothing and, on a solved deal, ends nothing.
TEST(BoardGame, TilesTakeClicksOnlyWhileTheGameRuns)
{
    Loaded t(8);
    EXPECT_FALSE(t.game.clicktile(8)) << "the blank of a solved deal, before the start";
    EXPECT_EQ(t.game.phase(), Phase::dealt);
    t.game.pressstart();
    t.game.presspause();
    EXPECT_FALSE(t.game.clicktile(7)) << "tile 8, beside the blank, while paused";
    EXPECT_TRUE(t.game.board().isblank(9));
    EXPECT_EQ(t.shared.movecount, 0);
    EXPECT_EQ(t.game.phase(), Phase::paused);
    t.game.presspause();
    EXPECT_FALSE(t.game.clicktile(7));
    EXPECT_TRUE(t.game.board().isblank(8));
    EXPECT_EQ(t.game.movelabel(), "1次");
}

TEST(BoardGame, FirstStartPlaysTheDealtBoardLaterStartsDealAnew)
{
    Loaded t(8);
    EXPECT_FALSE(t.shared.redeal);
    t.game.pressstart();
    EXPECT_EQ(t.random.reseeds, 1);
    EXPECT_TRUE(t.shared.redeal);
    EXPECT_TRUE(t.game.tilesenabled());
    EXPECT_TRUE(t.game.timeron());
    EXPECT_TRUE(t.game.pausevisible());
    EXPECT_EQ(t.game.timelabel(), "0:0");
    EXPECT_EQ(t.shared.elapsedsec, 0);
    t.game.tick();
    t.game.pressstart();
    EXPECT_EQ(t.random.reseeds, 2);
    EXPECT_EQ(t.game.timelabel(), "0:0");
    EXPECT_EQ(t.game.movelabel(), "0次");
}

TEST(BoardGame, ClockText)
{
    struct Case { long long seconds; const char* text; };
    // The two parts always add up to the time, below 0 as well: −1 s is a
    // minute less 59 s, never "-1:-1".
    const Case cases[] = {{0, "0:0"},   {5, "0:5"},    {59, "0:59"},  {60, "1:0"},
                          {61, "1:1"},  {125, "2:5"},  {600, "10:0"}, {3600, "60:0"},
                          {40000, "666:40"}, {-1, "-1:59"}};
    for (const Case& c : cases) EXPECT_EQ(clocktext(c.seconds), c.text);

    Loaded t(8);
    t.game.pressstart();
    t.shared.elapsedsec = 58;
    t.game.tick();
    EXPECT_EQ(t.game.timelabel(), "0:59");
    t.game.tick();
    EXPECT_EQ(t.game.timelabel(), "1:0");
}

TEST(BoardGame, PauseAlternatesByItsCount)
{
    Loaded t(15);
    t.game.pressstart();
    struct Step { bool tiles; bool timer; const char* caption; };
    const Step steps[] = {{false, false, "繼續"}, {true, true, "暫停"}, {false, false, "繼續"}};
    for (const Step& s : steps) {
        t.game.presspause();
        EXPECT_EQ(t.game.tilesenabled(), s.tiles);
        EXPECT_EQ(t.game.timeron(), s.timer);
        EXPECT_EQ(t.game.pausecaption(), s.caption);
        }
    EXPECT_EQ(t.game.pausecount(), 3);
}

TEST(BoardGame, StartWhilePausedRunsWithTheResumeCaption)
{
    Loaded t(8);
    t.game.pressstart();
    t.game.presspause();
    t.game.pressstart();
    EXPECT_TRUE(t.game.tilesenabled());
    EXPECT_TRUE(t.game.timeron());
    EXPECT_EQ(t.game.pausecaption(), "繼續");
    // The next press only mends the caption; the game keeps running.
    t.game.presspause();
    EXPECT_EQ(t.game.pausecaption(), "暫停");
    EXPECT_TRUE(t.game.tilesenabled());
    EXPECT_TRUE(t.game.timeron());
    t.game.presspause();
    EXPECT_FALSE(t.game.timeron());
    EXPECT_EQ(t.game.pausecaption(), "繼續");
}

TEST(BoardGame, SolvingClickEndsPlayOnEverySize)
{
    for (const int tiles : tilecounts) {
        Loaded t(tiles);
        t.game.pressstart();
        // The ordered deal is solved; slide the last tile out and back.
        EXPECT_FALSE(t.game.clicktile(tiles - 1));
        EXPECT_EQ(t.game.movelabel(), "1次");
        EXPECT_TRUE(t.game.clicktile(tiles));
        EXPECT_EQ(t.game.movelabel(), "2次");
        EXPECT_EQ(t.shared.movecount, 2);
        EXPECT_FALSE(t.game.playing());
        EXPECT_FALSE(t.game.timeron());
        EXPECT_FALSE(t.game.tilesenabled());
            EXPECT_TRUE(t.game.pausevisible());
        // Disabled tiles deliver nothing more: no second hand-over.
        EXPECT_FALSE(t.game.clicktile(tiles));
        // A pause press after the game changes nothing, caption included.
        t.game.presspause();
        EXPECT_EQ(t.game.pausecaption(), "暫停");
        EXPECT_EQ(t.game.pausecount(), 0);
    }
}

TEST(BoardGame, AlreadySolvedDealEndsOnAClickThatMovesNothing)
{
    struct Case { int tiles; int index; bool ends; };
    const Case cases[] = {
        {8, 8, true},   // the blank
        {8, 0, true},   // a tile far from the blank
        {8, 7, false},  // left of the blank: it moves
        {8, 5, false},  // above the blank: it moves
        {48, 48, true},
        {48, 41, false},
    };
    for (const Case& c : cases) {
        Loaded t(c.tiles);
        t.game.pressstart();
        EXPECT_EQ(t.game.clicktile(c.index), c.ends) << c.tiles << " " << c.index;
        EXPECT_EQ(t.shared.movecount, c.ends ? 0 : 1);
    }
}

TEST(BoardGame, LabelCountsEveryMoveWithoutPadding)
{
    Loaded t(8);
    t.game.pressstart();
    // Tile 8 steps right, then tile 5 goes down and up above the blank.
    t.game.clicktile(7);
    for (int k = 2; k <= 10; ++k) ASSERT_FALSE(t.game.clicktile(k % 2 == 0 ? 4 : 7));
    EXPECT_EQ(t.game.movelabel(), "10次");
    // A click on a tile with no blank beside it changes nothing.
    t.game.clicktile(0);
    EXPECT_EQ(t.game.movelabel(), "10次");
}

// An arrow names a tile only while the tiles take clicks; through that
// tile's click it moves, counts and solves like a click.
TEST(BoardGame, ArrowsNameATileOnlyWhileTheTilesAreEnabled)
{
    const Slide ways[] = {Slide::up, Slide::down, Slide::left, Slide::right};
    Loaded t(8);
    for (const Slide way : ways) EXPECT_FALSE(t.game.arrowtile(way).has_value()) << "dealt";
    t.game.pressstart();
    // The blank is bottom-right: only down and right find a tile.
    EXPECT_FALSE(t.game.arrowtile(Slide::up).has_value());
    EXPECT_EQ(t.game.arrowtile(Slide::down), 5);
    EXPECT_FALSE(t.game.arrowtile(Slide::left).has_value());
    EXPECT_EQ(t.game.arrowtile(Slide::right), 7);
    t.game.presspause();
    for (const Slide way : ways) EXPECT_FALSE(t.game.arrowtile(way).has_value()) << "paused";
    t.game.presspause();
    EXPECT_FALSE(t.game.clicktile(*t.game.arrowtile(Slide::right)));
    EXPECT_EQ(t.game.movelabel(), "1次");
    EXPECT_EQ(t.game.arrowtile(Slide::left), 8);
    EXPECT_TRUE(t.game.clicktile(*t.game.arrowtile(Slide::left)));
    EXPECT_EQ(t.shared.movecount, 2);
    for (const Slide way : ways) EXPECT_FALSE(t.game.arrowtile(way).has_value()) << "solved";
}

TEST(BoardGame, AnotherWindowsLoadResetsTheSharedCounters)
{
    GameState shared;
    OrderedDeals small(8), large(15);
    BoardGame first(shared, 8, small);
    first.load();
    first.pressstart();
    first.clicktile(7);
    first.tick();
    first.tick();
    BoardGame second(shared, 15, large);
    second.load();
    EXPECT_EQ(shared.movecount, 0);
    EXPECT_EQ(shared.elapsedsec, 0);
    first.tick();
    EXPECT_EQ(first.timelabel(), "0:1");
    EXPECT_EQ(first.movelabel(), "1次");
    // The first start was used; the new window's start deals anew.
    second.pressstart();
    EXPECT_EQ(large.reseeds, 2);
}

} // namespace
} // namespace tessaro
