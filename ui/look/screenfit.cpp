// Every window whole inside the free area of its screen.
#include "ui/look/screenfit.h"

#include "ui/look/fitrule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tessaro {

namespace {

// Before any window of the game has shown, a frame of the usual kind: a
// title bar and thin borders.
constexpr QMargins usualframe{4, 28, 4, 4};

FreeAreas& testareas()
{
    static FreeAreas areas;
    return areas;
}

QMargins& lastframe()
{
    static QMargins frame = usualframe;
    return frame;
}

// A window manager that has not framed the window yet reports no frame;
// while it puts the window into its frame, X11 may report one with sides
// below zero, which is none either.
QMargins realframe(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr) return {};
    const QMargins frame = handle->frameMargins();
    const bool framed = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return framed ? frame : QMargins();
}

QScreen* screenfor(const QWidget& window, QPoint wanted)
{
    if (QScreen* at = QGuiApplication::screenAt(wanted)) return at;
    if (QScreen* own = window.screen()) return own;
    return QGuiApplication::primaryScreen();
}

QPoint inside(const QMargins& frame) { return {frame.left(), frame.top()}; }

// The size the window laid itself out at. While a window manager frames a
// window it may answer late with a size the game asked for before, and Qt
// takes that for the window's size until it puts the fixed size back; the
// fixed size is the layout's own.
QSize laidout(const QWidget& window)
{
    const QSize fixed = window.minimumSize();
    return fixed == window.maximumSize() ? fixed : window.size();
}

} // namespace

QRect freearea(const QScreen& screen)
{
    const FreeAreas& areas = testareas();
    return areas ? areas(screen) : screen.availableGeometry();
}

void usefreeareas(FreeAreas areas) { testareas() = std::move(areas); }

QMargins frameestimate(const QWidget& window)
{
    const QMargins real = realframe(window);
    if (!real.isNull()) lastframe() = real;
    return lastframe();
}

ScreenFit::ScreenFit(QWidget* window, Layout layout, bool onshow)
    : QObject(window), window_(window), layout_(std::move(layout)), onshow_(onshow)
{
    window_->installEventFilter(this);
}

void ScreenFit::layoutat(double scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    layout_(scale);
}

void ScreenFit::place(QPoint wanted, QScreen* screen)
{
    wanted_ = wanted;
    screen_ = screen;
    frame_ = frameestimate(*window_);
    QScreen* on = screen != nullptr ? screen : screenfor(*window_, wanted);
    if (on == nullptr) return;
    // Placed in whole pixels of the layout, the frame stays inside the free
    // area on the screen's own pixels too.
    const QRect free = devicesafe(freearea(*on), frame_, on->devicePixelRatio(), on->geometry().topLeft());
    const Placement placement = placewindow(free, wanted - inside(frame_), [this](double scale) {
        layoutat(scale);
        return laidout(*window_).grownBy(frame_);
    });
    placed_ = true;
    const QRect target(placement.topleft + inside(frame_), laidout(*window_));
    // A window already where it belongs is left alone: the window manager
    // has placed its frame around it.
    if (target != window_->geometry()) window_->setGeometry(target);
}

void ScreenFit::checkframe()
{
    const QMargins real = realframe(*window_);
    if (real.isNull() || real == frame_) return;
    place(wanted_, screen_);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Show:
        // A window brought back from the task bar stays where it was.
        if (onshow_ && !event->spontaneous()) place(window_->geometry().topLeft());
        break;
    // The window manager frames a window as it maps it; these are the first
    // events after that.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        if (placed_ && window_->isVisible()) checkframe();
        break;
    default:
        break;
    }
    return false;
}

} // namespace tessaro
