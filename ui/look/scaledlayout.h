// A window's controls at any scale: places in twips, fonts in points, both
// multiplied by one factor, so that a smaller window shows the same picture.
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tessaro {

class ScaledLayout {
public:
    // Where a control goes at a scale, in pixels of its parent.
    using Place = std::function<QRect(double scale)>;

    // A control at a rectangle in twips (left, top, width, height).
    void add(QWidget* widget, const QRect& twips);
    // The same, with the font it has at scale 1.
    void add(QWidget* widget, const QRect& twips, const QFont& font);
    // A control placed by a rule of its own.
    void add(QWidget* widget, Place place, std::optional<QFont> font);

    // Every control to its place and font at the scale.
    void apply(double scale) const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        Place place;
        std::optional<QFont> font;
    };
    std::vector<Entry> entries_;
};

// A font at a scale: the same face, its point size multiplied.
QFont scaledfont(QFont font, double scale);

} // namespace tessaro
