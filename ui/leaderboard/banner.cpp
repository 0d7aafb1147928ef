// The leaderboard's banner picture.
#include "ui/leaderboard/banner.h"

#include "ui/look/look.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace tessaro {

namespace {

const QColor banddark{128, 0, 0};
const QColor bandlight{208, 32, 0};
const QColor bandedge{128, 64, 0};
const QColor titlecolour{255, 224, 64};
const QColor titleshadow{64, 0, 0};

constexpr int margin = 4;            // band edge to the boards, in pixels
constexpr int boardcells = 3;        // the motif is a 3×3 board
constexpr int tilegap = 1;
constexpr double cornerradius = 6.0;
constexpr double titleshare = 0.62;  // title height as a share of the band's
constexpr int shadowoffset = 1;
constexpr int smallesttitle = 8;     // pixels; below this the title would not read

void drawband(QPainter& painter, const QRect& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, bandlight);
    gradient.setColorAt(1.0, banddark);
    painter.setPen(QPen(bandedge, 2));
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), cornerradius, cornerradius);
}

// A little solved board with its blank in the bottom-right corner.
void drawboard(QPainter& painter, const QRect& square)
{
    const int cell = square.width() / boardcells;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < boardcells * boardcells - 1; ++i) {
        const QRect tile(square.left() + (i % boardcells) * cell + tilegap,
                         square.top() + (i / boardcells) * cell + tilegap, cell - 2 * tilegap, cell - 2 * tilegap);
        painter.fillRect(tile, tileface);
    }
}

// The title as large as the band allows, and never wider than its room.
void drawtitle(QPainter& painter, const QRect& area)
{
    const QString title = QStringLiteral("Tessaro 智高手快榜");
    QFont font(QString::fromUtf8(kaifamily));
    font.setBold(true);
    int pixels = static_cast<int>(area.height() * titleshare);
    for (;; --pixels) {
        font.setPixelSize(pixels);
        if (pixels <= smallesttitle || QFontMetrics(font).horizontalAdvance(title) <= area.width()) break;
    }
    painter.setFont(font);
    painter.setPen(titleshadow);
    painter.drawText(area.translated(shadowoffset, shadowoffset), Qt::AlignCenter, title);
    painter.setPen(titlecolour);
    painter.drawText(area, Qt::AlignCenter, title);
}

} // namespace

QPixmap bannerpicture(QSize size, double pixelratio)
{
    QPixmap picture(size * pixelratio);
    picture.setDevicePixelRatio(pixelratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area(QPoint(0, 0), size);
    drawband(painter, area);

    const int boardside = size.height() - 2 * margin;
    const QRect left(margin * 2, margin, boardside, boardside);
    const QRect right(size.width() - margin * 2 - boardside, margin, boardside, boardside);
    drawboard(painter, left);
    drawboard(painter, right);
    drawtitle(painter, QRect(left.right() + margin, 0, right.left() - left.right() - 2 * margin, size.height()));
    return picture;
}

bool BannerLabel::event(QEvent* event)
{
    // A new size comes with a new scale of the window, a new screen perhaps
    // with another pixel ratio.
    if (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal) redraw();
    return QLabel::event(event);
}

void BannerLabel::redraw()
{
    const double ratio = devicePixelRatioF();
    const QPixmap shown = pixmap();
    if (!shown.isNull() && shown.devicePixelRatio() == ratio && shown.deviceIndependentSize().toSize() == size()) return;
    setPixmap(bannerpicture(size(), ratio));
}

} // namespace tessaro
