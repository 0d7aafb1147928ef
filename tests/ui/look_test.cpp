// The board and help windows as the player sees them, read from their pixels.
// Flat button faces, menu items in view and as dark as the labels, a classic
// frame with its caption on the border.
#include "ui/look/look.h"
#include "tests/support/pixels.h"
#include "tests/support/shownboard.h"
#include "ui/board/boardwindow.h"
#include "ui/help/helpwindow.h"
#include "ui/look/screenfit.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

using testing::picture;
using testing::rgb;
using testing::rgbat;

using testing::Shown;

// Points of a button's face that no caption reaches: inside the bevel near
// the left edge, half way down, and near the top right corner.
std::vector<QPoint> facepoints(const QWidget* button)
{
    return {{5, button->height() / 2}, {button->width() - 6, 5}};
}

void expectface(QPushButton* button, const QColor& face, const std::string& what)
{
    const QImage image = picture(button);
    for (const QPoint point : facepoints(button)) EXPECT_EQ(rgbat(image, point), rgb(face)) << what;
}

TEST(BoardLook, ButtonFacesAreFilledFlatWithTheirColours)
{
    for (const BoardLayout& layout : boardlayouts) {
        SCOPED_TRACE(layout.caption);
        Shown w(layout.tiles);
        QTest::mouseClick(w.board.startbutton(), Qt::LeftButton);
        for (int i = 0; i <= layout.tiles; ++i) expectface(w.board.tile(i), {192, 255, 192}, "tile");
        expectface(w.board.startbutton(), {192, 192, 255}, "start");
        expectface(w.board.pausebutton(), {255, 192, 192}, "pause");
    }
}

TEST(BoardLook, DisabledTilesShowTheirNumbersGreyed)
{
    Shown w(8);
    // Tile 0 shows "1": its darkest stroke, disabled and then enabled.
    const auto darkest = [&w] {
        const QImage image = picture(w.board.tile(0));
        int grey = 255;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x) grey = std::min(grey, qGray(image.pixel(x, y)));
        return grey;
    };
    const int disabled = darkest();
    QTest::mouseClick(w.board.startbutton(), Qt::LeftButton);
    const int enabled = darkest();
    EXPECT_LT(enabled, 60);
    EXPECT_GT(disabled, 100);
}

TEST(BoardLook, EveryMenuItemIsInViewInItsOrderAndAnswersAClick)
{
    for (const BoardLayout& layout : boardlayouts) {
        SCOPED_TRACE(layout.caption);
        Shown w(layout.tiles);
        QMenuBar* bar = w.board.menuBar();
        const auto items = bar->actions();
        ASSERT_EQ(items.size(), 4);
        const QImage image = picture(bar);
        const QRgb background = testing::commonest(image, image.rect());
        int right = 0;
        QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(readable, nullptr);
        ASSERT_EQ(readable->childCount(), 4);
        for (int k = 0; k < 4; ++k) {
            const QRect place = bar->actionGeometry(items[k]);
            ASSERT_FALSE(place.isEmpty()) << k;
            EXPECT_TRUE(bar->rect().contains(place)) << k;
            EXPECT_GE(place.left(), right) << k;
            right = place.right();
            // Its caption is drawn inside it, and a screen reader reads the
            // caption with its leading blanks.
            EXPECT_FALSE(testing::inkbounds(image, place, QColor::fromRgb(background)).isEmpty()) << k;
            EXPECT_EQ(readable->child(k)->text(QAccessible::Name), items[k]->text()) << k;
            EXPECT_TRUE(items[k]->text().startsWith(QLatin1Char(' '))) << k;
        }
        struct Click { int item; void (BoardWindow::*signal)(); };
        for (const Click click : {Click{1, &BoardWindow::scoresrequested}, Click{2, &BoardWindow::helprequested},
                                  Click{3, &BoardWindow::exitrequested}}) {
            QSignalSpy spy(&w.board, click.signal);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(items[click.item]).center());
            EXPECT_EQ(spy.count(), 1) << click.item;
        }
    }
}

TEST(BoardLook, MenuBarReadsAsDarkAsTheLabels)
{
    for (const BoardLayout& layout : boardlayouts) {
        SCOPED_TRACE(layout.caption);
        Shown w(layout.tiles);
        const QImage image = picture(&w.board);
        const QRect bar = w.board.menuBar()->geometry();
        QRect labels;
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
            const auto* label = w.board.findChild<QLabel*>(QString::fromUtf8(name));
            labels |= QRect(label->mapTo(&w.board, QPoint(0, 0)), label->size());
        }
        EXPECT_GE(testing::darkshare(image, bar), testing::darkshare(image, labels));
    }
}

// The game-type menu of a board as it drops down: the rows its captions
// take, from the top of the first to the bottom of the last.
int dropdownheight(BoardWindow& board)
{
    QMenu* kind = board.menuBar()->actions().front()->menu();
    kind->popup(board.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(kind));
    const QImage image = picture(kind);
    kind->hide();
    return testing::inkbounds(image, image.rect().adjusted(4, 4, -4, -4), QColor::fromRgb(testing::commonest(image, image.rect())))
        .height();
}

TEST(BoardLook, AShrunkBoardDropsDownItsMenuAtItsOwnSize)
{
    Shown full(48);
    const int fullmenu = dropdownheight(full.board);
    // A desktop with room for the 7×7 board at about half its size.
    usefreeareas([](const QScreen& screen) { return QRect(screen.geometry().topLeft(), QSize(330, 400)); });
    Shown half(48);
    usefreeareas({});
    const double scale = half.board.centralWidget()->width() / 619.0;
    ASSERT_LT(scale, 0.6);
    // Its captions shrink with the board; the room between them partly does.
    const double shrunk = static_cast<double>(dropdownheight(half.board)) / fullmenu;
    EXPECT_GE(shrunk, scale - 0.05);
    EXPECT_LE(shrunk, scale + 0.15);
}

// The help window's frame.
struct Help {
    Help()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        frame = window.findChild<QGroupBox*>(QStringLiteral("Frame1"));
        image = picture(&window);
        place = frame->geometry();
    }
    HelpWindow window;
    QGroupBox* frame = nullptr;
    QImage image;
    QRect place;
    const QColor yellow{255, 255, 192};

    // The first row from the frame's top, in column x, that is not yellow.
    int firstline(int x) const
    {
        for (int y = place.top(); y < place.bottom(); ++y)
            if (image.pixelColor(x, y) != yellow) return y;
        return -1;
    }
};

TEST(HelpLook, FrameCaptionSitsOnTheWholeTopBorder)
{
    Help help;
    // The border's top line, well right of the caption: it runs unbroken
    // from the caption's end to the frame's right edge.
    const int border = help.firstline(help.place.right() - 20);
    ASSERT_GT(border, help.place.top());
    const auto* label5 = help.frame->findChild<QLabel*>(QStringLiteral("Label5"));
    EXPECT_LT(border, label5->mapTo(&help.window, QPoint(0, 0)).y());
    // Above the line only the caption is drawn; it reaches below the line
    // too, and keeps clear of the frame's left edge.
    const QRect above(help.place.left(), help.place.top(), help.place.width(), border - 2 - help.place.top());
    const QRect top = testing::inkbounds(help.image, above, help.yellow);
    ASSERT_FALSE(top.isEmpty());
    const QRect caption = testing::inkbounds(
        help.image, {top.left() - 1, help.place.top(), top.width() + 2, border + 12 - help.place.top()}, help.yellow);
    EXPECT_GT(caption.bottom(), border + 3);
    EXPECT_GT(caption.left(), help.place.left() + 2);
    for (int x = caption.right() + 10; x < help.place.right() - 4; ++x)
        EXPECT_NE(rgbat(help.image, {x, border}), rgb(help.yellow)) << x;
}

TEST(HelpLook, LabelsAndFrameShowTheirColoursAndFonts)
{
    Help help;
    // The dark red ground around the frame, the frame's yellow, and each
    // paragraph's yellow right of where its text ends.
    EXPECT_EQ(rgbat(help.image, {3, 3}), "64,0,0");
    EXPECT_EQ(rgbat(help.image, help.place.bottomLeft() + QPoint(20, -6)), "255,255,192");
    struct Case { const char* name; int lines; };
    for (const Case c : {Case{"Label5", 4}, Case{"Label6", 4}, Case{"Label7", 1}}) {
        const auto* label = help.frame->findChild<QLabel*>(QString::fromUtf8(c.name));
        const QRect place(label->mapTo(&help.window, QPoint(0, 0)), label->size());
        const QRect ink = testing::inkbounds(help.image, place, help.yellow);
        // Left aligned, in black 13.8 pt (18 px) lines, on exact yellow.
        EXPECT_LE(ink.left() - place.left(), 2) << c.name;
        EXPECT_TRUE(testing::showscolour(help.image, place, Qt::black)) << c.name;
        EXPECT_NEAR(ink.height(), c.lines * 18 + (c.lines - 1) * 6, 8) << c.name;
        EXPECT_EQ(rgbat(help.image, place.bottomRight() - QPoint(2, 2)), "255,255,192") << c.name;
    }
}

} // namespace
} // namespace tessaro
