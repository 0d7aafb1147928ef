// The rule that keeps a window whole inside the free area of its screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace tessaro {

// Where a window's frame goes, and the one factor by which every position,
// size and font of its layout is scaled (1 for the layout as drawn).
struct Placement {
    QPoint topleft;
    double scale;
};

// The smallest factor a window is shrunk to: below it nothing would read.
inline constexpr double smallestscale = 0.25;

// The rectangle moved the least distance that puts it inside `free`; where
// it is wider or taller than `free`, its left or top edge goes to the free
// area's, where the captions and the menu are.
QPoint leastmove(const QRect& free, const QRect& rect);

// The part of the free area, as Qt gives it in pixels of the layout, where a
// window's frame with these margins (as Qt gives them) ends inside the free
// area on the screen's own pixels, `ratio` of them to a pixel of the layout,
// counted from the screen's corner `origin`. Qt rounds each of the free
// area's edges and lengths, each margin and the window's place and size to
// whole pixels, to the nearest, and a frame on the free area's last pixel of
// the layout can end a pixel past it on the screen's. This part leaves room
// for the most that rounding can hide and add, and no more: at a ratio of 1
// it is the free area.
QRect devicesafe(const QRect& free, const QMargins& frame, double ratio, QPoint origin);

// The window wants its frame's top-left at `wanted`; `outerat(scale)` gives
// its outer size, frame included, when laid out at that scale (the frame
// keeps its size, so the outer size is not simply proportional).
// Where it fits at scale 1 it keeps its place exactly; where it fits only
// elsewhere it moves the least distance; otherwise it takes the largest
// scale at which it fits, and that smaller window moves the least distance.
// `outerat` is called last with the scale returned.
Placement placewindow(const QRect& free, QPoint wanted, const std::function<QSize(double)>& outerat);

} // namespace tessaro
