// A window's controls at any scale.
#include "ui/look/scaledlayout.h"

#include "ui/look/look.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

// Stores each control with a rule for its place and an optional font, then sets them all for a
// given scale. Twip rectangles become such rules too, so applying has one path. Every pass starts
// from the stored scale 1 values, so rounding never builds up.
void ScaledLayout::add(QWidget* widget, const QRect& twips)
{
    add(widget, [twips](double scale) { return twiprect(twips, scale); }, std::nullopt);
}

void ScaledLayout::add(QWidget* widget, const QRect& twips, const QFont& font)
{
    add(widget, [twips](double scale) { return twiprect(twips, scale); }, font);
}

void ScaledLayout::add(QWidget* widget, Place place, std::optional<QFont> font)
{
    entries_.push_back({widget, std::move(place), std::move(font)});
}

void ScaledLayout::apply(double scale) const
{
    for (const Entry& entry : entries_) {
        // The QPointer reads null once its widget is deleted, so an entry may outlive its control.
        if (!entry.widget) continue;
        entry.widget->setGeometry(entry.place(scale));
        if (entry.font) entry.widget->setFont(scaledfont(*entry.font, scale));
    }
}

// Pixel sizes round to whole numbers, at least 1 because Qt rejects zero: 13 pixels at 0.5 gives
// 7.
QFont scaledfont(QFont font, double scale)
{
    // A desktop's font may be given in pixels rather than points.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale);
    else font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

} // namespace tessaro
