// Every window of the game, whole inside the free area of its screen: the
// one place where windows are put on the screen and shrunk when they must.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace tessaro {

// What the desktop leaves a screen's windows beside its task bar and panels.
QRect freearea(const QScreen& screen);
// Tests stand in for the desktop's free areas with their own; an empty
// function gives the desktop's back.
using FreeAreas = std::function<QRect(const QScreen&)>;
void usefreeareas(FreeAreas areas);

// The frame the window manager puts around a window: the real one once
// known, before that the last one seen on any window of the game.
QMargins frameestimate(const QWidget& window);

// Keeps one top-level window whole. The window lays itself out at a scale
// (every place and font multiplied, its own size included); this decides the
// scale and the place by the rule of placewindow, on the screen the window
// is to show on, and corrects them once the real frame is known.
class ScreenFit : public QObject {
public:
    using Layout = std::function<void(double scale)>;

    // The window is laid out at scale 1 and stands at its first place.
    // With `onshow`, every show of the window places it from where it stands;
    // otherwise its owner calls place() as it shows.
    ScreenFit(QWidget* window, Layout layout, bool onshow = true);

    // Places the window that wants its top-left (inside the frame) at
    // `wanted` at scale 1, on `screen` or else the screen at that point.
    void place(QPoint wanted, QScreen* screen = nullptr);

    double scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutat(double scale);
    // The frame turned out other than the one the place was made for.
    void checkframe();

    QWidget* window_;
    Layout layout_;
    bool onshow_;
    double scale_ = 1.0;
    QPoint wanted_;
    QPointer<QScreen> screen_;
    QMargins frame_;
    bool placed_ = false;
};

} // namespace tessaro
