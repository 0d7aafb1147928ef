// One board window's game.
#include "core/boardgame.h"

#include "core/deal.h"
#include "runtime/numbers.h"

namespace tessaro {

namespace {
constexpr long long secondsperminute = 60;
} // namespace

std::string clocktext(long long s)
{
    if (s >= 0 && s < secondsperminute) return "0:" + plainnum(s);
    return plainnum(floordiv(s, secondsperminute)) + ":" + plainnum(remainderof(s, secondsperminute));
}

BoardGame::BoardGame(GameState& shared, int tiles, RandomSource& random)
    : shared_(shared), random_(random), tiles_(tiles), board_(tiles)
{
}

void BoardGame::load()
{
    pauseenabled_ = false;
    pausevisible_ = false;
    timeron_ = false;
    playing_ = true;
    startgame();
}

void BoardGame::startgame()
{
    // The deal passes through the shared state and is copied into board_ at once, so a later deal
    // in another window replaces dealstr but leaves this board as it is.
    shuffle(shared_, tiles_, random_);
    board_ = Board(tiles_, layout(shared_.dealstr, shared_.tilecount));
    disabletiles();
    shared_.movecount = 0;
    shared_.elapsedsec = 0;
    showmoves();
    timelabel_ = plainnum(shared_.elapsedsec) + "秒";
}

void BoardGame::pressstart()
{
    // finishgame() sets redeal too, so the start after a solved game deals anew.
    if (shared_.redeal) startgame();
    shared_.redeal = true;
    playing_ = true;
    enabletiles();
    shared_.movecount = 0;
    showmoves();
    // tick() adds one before it writes the label, so starting from -1 makes the call below show
    // 0:0 at once.
    shared_.elapsedsec = -1;
    timeron_ = true;
    pauseenabled_ = true;
    pausevisible_ = true;
    tick();
}

void BoardGame::presspause()
{
    if (!playing_) return;
    // An even count means this press pauses, an odd one that it resumes: the first press sees 0
    // and pauses, the second sees 1.
    if (pausecount_ % 2 == 0) {
        timeron_ = false;
        disabletiles();
        pausecaption_ = resumetext;
    } else {
        enabletiles();
        timeron_ = true;
        pausecaption_ = pausetext;
    }
    ++pausecount_;
}

void BoardGame::tick()
{
    ++shared_.elapsedsec;
    timelabel_ = clocktext(shared_.elapsedsec);
}

bool BoardGame::clicktile(int index)
{
    // A disabled tile delivers no click.
    if (!tilesenabled_) return false;
    // The rule acts only in play; the solved check runs after every click,
    // whether or not it moved anything.
    if (playing_ && board_.movetile(index + 1)) {
        ++shared_.movecount;
        showmoves();
    }
    if (!board_.solved()) return false;
    // The game is closed before the caller learns of the win: with the tiles off, further clicks
    // return at the top, and with playing_ false the pause button does nothing until the next
    // start.
    timeron_ = false;
    disabletiles();
    playing_ = false;
    return true;
}

std::optional<int> BoardGame::arrowtile(Slide way) const
{
    if (!tilesenabled_) return std::nullopt;
    const int cell = board_.slidingcell(way);
    if (cell == 0) return std::nullopt;
    // Cells count from 1 and buttons from 0, the reverse of the index + 1 in clicktile(). With the
    // blank in cell 9 of a 3×3 board, down finds cell 6 and returns button 5.
    return cell - 1;
}

void BoardGame::disabletiles()
{
    tilesenabled_ = false;
    pauseenabled_ = true;
}

void BoardGame::enabletiles() { tilesenabled_ = true; }

void BoardGame::showmoves() { movelabel_ = plainnum(shared_.movecount) + "次"; }

} // namespace tessaro
