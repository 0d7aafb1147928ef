// The deal.
#include "core/deal.h"

#include "core/sizes.h"
#include "runtime/numbers.h"

#include <array>
#include <cmath>
#include <utility>

namespace tessaro {

namespace {

// Positions 1..maxtiles; index 0 is unused so the code reads like the board.
using Arrangement = std::array<int, maxtiles + 1>;

// N minus the number of cycles, fixed cells included: its parity is the
// arrangement's parity.
int transpositions(const Arrangement& a, int tiles)
{
    std::array<bool, maxtiles + 1> visited{};
    int count = 0;
    for (int i = 1; i <= tiles; ++i) {
        if (visited[static_cast<std::size_t>(i)] || a[static_cast<std::size_t>(i)] == i) continue;
        visited[static_cast<std::size_t>(i)] = true;
        int g = a[static_cast<std::size_t>(i)];
        visited[static_cast<std::size_t>(g)] = true;
        ++count;
        while (a[static_cast<std::size_t>(g)] != i) {
            g = a[static_cast<std::size_t>(g)];
            visited[static_cast<std::size_t>(g)] = true;
            ++count;
        }
    }
    return count;
}

// Position r (1 to N) for step i from the product N × u. A source that broke
// its promise of 0 <= u < 1 must not reach past either end of the board; the
// limits are applied before the conversion to int, which a far-off value
// would overflow.
int drawnposition(double scaled, int tiles)
{
    const double position = std::floor(scaled) + 1;
    if (!(position >= 1)) return 1;  // also a draw that is no number at all
    if (position >= tiles) return tiles;
    return static_cast<int>(position);
}

std::string dealtext(const Arrangement& a, int tiles)
{
    std::string text;
    for (int i = 1; i <= tiles; ++i) {
        // The last two characters of "0" and the number: 05, 12.
        std::string padded(1, '0');
        padded += plainnum(a[static_cast<std::size_t>(i)]);
        text += padded.substr(padded.size() - 2);
    }
    return text;
}

} // namespace

void shuffle(GameState& state, int tiles, RandomSource& random)
{
    state.tilecount = static_cast<std::int16_t>(tiles);
    int count = 1;
    while (count % 2 == 1) {
        random.reseed();
        Arrangement a{};
        for (int i = 1; i <= tiles; ++i) a[static_cast<std::size_t>(i)] = i;
        for (int i = 1; i <= tiles; ++i) {
            // The whole range 1..N at every step; the product stays in double
            // so that it is never rounded up to N.
            const double scaled = static_cast<double>(tiles) * static_cast<double>(random.next());
            const int r = drawnposition(scaled, tiles);
            std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(r)]);
        }
        state.dealstr = dealtext(a, tiles);
        count = transpositions(a, tiles);
    }
}

std::vector<std::string> layout(std::string_view dealstr, int tiles)
{
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(tiles) + 1);
    for (int i = 1; i <= tiles; ++i)
        cells.push_back(plainnum(numvalue(dealstr.substr(2 * static_cast<std::size_t>(i) - 2, 2))));
    cells.emplace_back();
    return cells;
}

} // namespace tessaro
