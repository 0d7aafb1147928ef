// One board window's game.
#include "core/boardgame.h"

#include "core/deal.h"
#include "runtime/numbers.h"

namespace tessaro {

namespace {
constexpr long long secondsperminute = 60;
} // namespace

std::string clocktext(long long seconds)
{
    // Whole minutes rounded down and the seconds left over, so that the two
    // parts always add up to the time.
    const long long minutes = floordiv(seconds, secondsperminute);
    return plainnum(minutes) + ":" + plainnum(seconds - minutes * secondsperminute);
}

BoardGame::BoardGame(GameState& shared, int tiles, RandomSource& random)
    : shared_(shared), random_(random), tiles_(tiles), board_(tiles)
{
}

void BoardGame::load()
{
    phase_ = Phase::dealt;
    startgame();
}

void BoardGame::startgame()
{
    shuffle(shared_, tiles_, random_);
    board_ = Board(tiles_, layout(shared_.dealstr, shared_.tilecount));
    shared_.movecount = 0;
    shared_.elapsedsec = 0;
    shownmoves_ = 0;
    shownseconds_ = 0;
}

void BoardGame::pressstart()
{
    if (shared_.redeal) startgame();
    shared_.redeal = true;
    phase_ = Phase::running;
    shared_.movecount = 0;
    shownmoves_ = 0;
    // The clock starts at 0:0 at once, as if it had just ticked.
    shared_.elapsedsec = 0;
    shownseconds_ = 0;
}

void BoardGame::presspause()
{
    // A hidden button delivers no press, and a solved game's does nothing.
    if (phase_ != Phase::running && phase_ != Phase::paused) return;
    if (pausecount_ % 2 == 0) phase_ = Phase::paused;
    else phase_ = Phase::running;
    ++pausecount_;
}

void BoardGame::tick()
{
    ++shared_.elapsedsec;
    shownseconds_ = shared_.elapsedsec;
}

bool BoardGame::clicktile(int index)
{
    // A disabled tile delivers no click.
    if (phase_ != Phase::running) return false;
    // The solved check runs after every click, whether or not it moved anything.
    if (board_.movetile(index + 1)) {
        ++shared_.movecount;
        shownmoves_ = shared_.movecount;
    }
    if (!board_.solved()) return false;
    phase_ = Phase::solved;
    return true;
}

std::optional<int> BoardGame::arrowtile(Slide way) const
{
    if (!tilesenabled()) return std::nullopt;
    const int cell = board_.slidingcell(way);
    if (cell == 0) return std::nullopt;
    return cell - 1;
}

std::string BoardGame::pausecaption() const { return pausecount_ % 2 == 0 ? pausetext : resumetext; }

std::string BoardGame::movelabel() const { return plainnum(shownmoves_) + "次"; }

std::string BoardGame::timelabel() const
{
    if (phase_ == Phase::dealt) return plainnum(shownseconds_) + "秒";
    return clocktext(shownseconds_);
}

} // namespace tessaro
