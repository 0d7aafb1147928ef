// The rule that keeps a window whole inside the free area of its screen.
#include "ui/look/fitrule.h"

#include <algorithm>
#include <cmath>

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

} // namespace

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
