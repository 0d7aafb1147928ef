// The rule that keeps a window whole inside the free area of its screen.
#include "ui/look/fitrule.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaro {

namespace {

// Scales are tried in thousandths, each try at least one smaller than the
// last, so that the search ends after a few layouts.
constexpr double scalestep = 1000.0;
constexpr int mosttries = 40;

bool fits(QSize size, const QRect& free) { return size.width() <= free.width() && size.height() <= free.height(); }

int leastshift(int start, int length, int freestart, int freelength)
{
    if (length >= freelength) return freestart;
    return std::clamp(start, freestart, freestart + freelength - length);
}

// Qt's rounding of a length or place to whole pixels: half up.
int qtround(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// The screen's own pixels that Qt can show as `logical` pixels of the layout
// at that ratio: the least and the most, found as Qt computes (each times
// the inverse of the ratio, rounded).
struct Native {
    int least, most;
};

Native nativeof(int logical, double ratio)
{
    const double inverse = 1.0 / ratio;
    const auto shows = [&](int native) { return qtround(native * inverse) == logical; };
    Native range{qtround(logical * ratio), qtround(logical * ratio)};
    while (shows(range.least - 1)) --range.least;
    while (shows(range.most + 1)) ++range.most;
    return range;
}

// The most screen pixels a place and a length adding up to `logical`
// pixels of the layout take, each rounded on its own: at a ratio of 1.5,
// 13 + 677 pixels are 20 + 1016, one more than 690 × 1.5.
int mostnative(int logical, double ratio)
{
    const double exact = logical * ratio;
    return ratio == std::floor(ratio) ? qtround(exact) : static_cast<int>(std::floor(exact)) + 1;
}

// One axis of devicesafe, in pixels from the screen's corner: the free
// area's first pixel and its length, the frame's margins before and after.
// Gives the first pixel and the end that a frame may take.
std::pair<int, int> safespan(int start, int length, int before, int after, double ratio)
{
    const int freestart = nativeof(start, ratio).most;
    const int freeend = nativeof(start, ratio).least + nativeof(length, ratio).least;
    const int beforemost = nativeof(before, ratio).most;
    const int aftermost = nativeof(after, ratio).most;
    // The window's own place is rounded alone: the first frame that starts
    // on the screen's free pixels.
    int first = start;
    while (qtround((first + before) * ratio) - beforemost < freestart) ++first;
    int end = start + length;
    while (end > first && mostnative(end - after, ratio) + aftermost > freeend) --end;
    return {first, end};
}

} // namespace

QRect devicesafe(const QRect& free, const QMargins& frame, double ratio, QPoint origin)
{
    if (ratio <= 1.0) return free;
    const QRect from = free.translated(-origin);
    const auto [left, right] = safespan(from.left(), from.width(), frame.left(), frame.right(), ratio);
    const auto [top, bottom] = safespan(from.top(), from.height(), frame.top(), frame.bottom(), ratio);
    const QRect safe(left, top, right - left, bottom - top);
    return safe.isEmpty() ? free : safe.translated(origin);
}

QPoint leastmove(const QRect& free, const QRect& rect)
{
    return {leastshift(rect.left(), rect.width(), free.left(), free.width()),
            leastshift(rect.top(), rect.height(), free.top(), free.height())};
}

Placement placewindow(const QRect& free, QPoint wanted, const std::function<QSize(double)>& outerat)
{
    double scale = 1.0;
    QSize size = outerat(scale);
    for (int tries = 0; !fits(size, free) && scale > smallestscale && tries < mosttries; ++tries) {
        // Proportional shrinking overshoots, since the frame does not shrink;
        // each try corrects by what the last one measured.
        const double shrink = std::min(static_cast<double>(free.width()) / size.width(),
                                       static_cast<double>(free.height()) / size.height());
        const double next = std::floor(scale * std::min(shrink, 1.0) * scalestep - 1) / scalestep;
        scale = std::max(smallestscale, next);
        size = outerat(scale);
    }
    return {leastmove(free, QRect(wanted, size)), scale};
}

} // namespace tessaro
