// What a widget shows, read from its pixels.
// Colours at points, and where something other than the background is drawn.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

namespace tessaro::testing {

// The widget as the player sees it, in its own pixels.
inline QImage picture(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline std::string rgb(const QColor& colour)
{
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," + std::to_string(colour.blue());
}

inline std::string rgbat(const QImage& image, QPoint point) { return rgb(image.pixelColor(point)); }

// The smallest rectangle around every pixel of `area` that is not the
// background colour; empty when nothing is drawn there.
inline QRect inkbounds(const QImage& image, const QRect& area, const QColor& background)
{
    QRect bounds;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) != background) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Whether any pixel of `area` has exactly this colour.
inline bool showscolour(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// How close the pixel of `area` that comes closest to `colour` comes: the
// largest difference of its red, green and blue; 0 when the colour is shown.
inline int nearestdistance(const QImage& image, const QRect& area, const QColor& colour)
{
    int best = 255;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            best = std::min(best, std::max({std::abs(pixel.red() - colour.red()), std::abs(pixel.green() - colour.green()),
                                            std::abs(pixel.blue() - colour.blue())}));
        }
    return best;
}

// The colour most pixels of `area` have.
inline QRgb commonest(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QRgb{} : most->first;
}

// Of the pixels drawn on the background of `area` (its commonest colour),
// the share that is dark (grey below 150): thin, faint strokes have few.
inline double darkshare(const QImage& image, const QRect& area)
{
    const QRgb background = commonest(image, area);
    int drawn = 0;
    int dark = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == background) continue;
            ++drawn;
            if (qGray(image.pixel(x, y)) < 150) ++dark;
        }
    return drawn == 0 ? 0 : static_cast<double>(dark) / drawn;
}

} // namespace tessaro::testing

// Places and sizes print as numbers in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }
QT_END_NAMESPACE
