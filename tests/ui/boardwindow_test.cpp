// Board windows as real widgets, headless: the real buttons clicked, the
// real captions read, the clock driven by calling its tick.
#include "core/sizes.h"
#include "ui/look/look.h"
#include "tests/support/pixels.h"
#include "tests/support/scriptedrandom.h"
#include "ui/board/boardwindow.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace tessaro {
namespace {

using testing::OrderedDeals;

// A tile's name as a screen reader reads it.
QString spokenname(QPushButton* tile) { return QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name); }

// One board window with what it runs on, for a test to click and read. The members are built in
// the order they are declared, so the state and the random source exist before the board that is
// handed them, and they go away after it. Keep the board last.
struct Window {
    explicit Window(int tiles) : random(tiles), board(layoutfor(tiles), shared, random) {}
    // The board works on this very object: a test that sets elapsedsec here sees the next tick
    // count on from it.
    GameState shared;
    // Deals the tiles in solved order, with the blank in the last cell, so tests know where each
    // tile lies without reading the board first.
    OrderedDeals random;
    BoardWindow board;

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void clicktile(int index) { click(board.tile(index)); }
    QString tiletext(int index) const { return board.tile(index)->text(); }
    // Not the opposite of alltilesenabled: a board with some of its tiles enabled gives true here
    // and false there. Tests therefore ask for none or for all, and a half-switched board fails
    // both.
    bool anytileenabled() const
    {
        // The bound is inclusive because N tiles need N + 1 buttons. The blank is a button too and
        // is enabled and disabled with the rest.
        for (int i = 0; i <= board.tiles(); ++i)
            if (board.tile(i)->isEnabled()) return true;
        return false;
    }
    bool alltilesenabled() const
    {
        for (int i = 0; i <= board.tiles(); ++i)
            if (!board.tile(i)->isEnabled()) return false;
        return true;
    }
};

TEST(BoardWindow, EverySizeOpensDealtAndDisabled)
{
    for (const BoardLayout& layout : boardlayouts) {
        Window w(layout.tiles);
        // Shown first, because isVisible is false for every child of a hidden window, and the
        // pause button check below would then pass without proving anything.
        w.board.show();
        EXPECT_FALSE(w.anytileenabled());
        EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("0次"));
        // Seconds with a unit appear only before the first start; from then on the clock reads
        // minutes:seconds, as in 0:0.
        EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("0秒"));
        EXPECT_EQ(w.board.startbutton()->text(), QStringLiteral("開始/重玩"));
        EXPECT_FALSE(w.board.pausebutton()->isVisible());
        EXPECT_FALSE(w.board.timer().isActive());
        EXPECT_EQ(w.board.focusWidget(), w.board.startbutton());
        EXPECT_EQ(w.tiletext(layout.tiles), QString());
        // The blank has an empty caption, so it needs a spoken name of its own for a screen
        // reader.
        EXPECT_EQ(spokenname(w.board.tile(layout.tiles)), QStringLiteral("空格"));
        const auto tiles = w.board.findChildren<QPushButton*>(QStringLiteral("cmdbtn"));
        // All the tile buttons share one object name, so the search finds the whole set; the one
        // extra is the blank, for example 9 buttons on 3×3.
        EXPECT_EQ(tiles.size(), layout.tiles + 1);
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
            EXPECT_NE(w.board.findChild<QLabel*>(QString::fromUtf8(name)), nullptr) << name;
        EXPECT_EQ(w.board.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("移動次數:"));
        EXPECT_EQ(w.board.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("經過時間:"));
    }
}

TEST(BoardWindow, LayoutFollowsTheTable)
{
    // Twips become pixels by dividing by 15 and rounding to the nearest: 480 / 15 = 32, 720 / 15 =
    // 48, 1200 / 15 = 80 and 1212 / 15 = 80.8, hence 81. Each tile thus overlaps the next by one
    // pixel.
    Window w(15);
    // 4×4: tiles 1212 twips wide, 1200 apart, from 480, 720.
    EXPECT_EQ(w.board.tile(0)->geometry(), QRect(32, 48, 81, 81));
    // Index 5 is row 1, column 1 of four columns (5 / 4 and 5 % 4), so one step of 80 each way;
    // index 15 is row 3, column 3, so 240.
    EXPECT_EQ(w.board.tile(5)->geometry(), QRect(32 + 80, 48 + 80, 81, 81));
    EXPECT_EQ(w.board.tile(15)->geometry(), QRect(32 + 240, 48 + 240, 81, 81));
    EXPECT_EQ(w.board.startbutton()->geometry(), QRect(224, 400, 113, 41));
    EXPECT_EQ(w.board.centralWidget()->size(), QSize(400, 470));
    EXPECT_EQ(w.board.tile(0)->font().family(), QString::fromUtf8(kaifamily));
    EXPECT_DOUBLE_EQ(w.board.tile(0)->font().pointSizeF(), 28.2);
    // The face really drawn is an installed Kai face, not a fallback without
    // Chinese glyphs.
    const QString drawn = QFontInfo(w.board.startbutton()->font()).family();
    // font().family() gives back the family that was asked for, even when it isn't installed.
    // QFontInfo tells which one was matched, so only this check notices a substitute.
    EXPECT_TRUE(drawn == QStringLiteral("TW-Kai") || drawn == QStringLiteral("AR PL UKai TW")) << drawn.toStdString();
    EXPECT_TRUE(QFontMetrics(w.board.startbutton()->font()).inFont(QChar(u'玩')));
    EXPECT_DOUBLE_EQ(w.board.pausebutton()->font().pointSizeF(), 16.2);
    EXPECT_EQ(w.board.tile(0)->palette().color(QPalette::Button), QColor(192, 255, 192));
    EXPECT_EQ(w.board.startbutton()->palette().color(QPalette::Button), QColor(192, 192, 255));
    EXPECT_EQ(w.board.pausebutton()->palette().color(QPalette::Button), QColor(255, 192, 192));
    // drawnaround and inkwidth take this same yellow for the background, so a change of colour
    // here has to be made there as well.
    EXPECT_EQ(w.board.centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 192));
    // The client area sits at 4404, 3240 on the screen, below the menu bar.
    EXPECT_EQ(w.board.mapToGlobal(w.board.centralWidget()->pos()), QPoint(294, 216));
    // The place is checked again on the exposed window, since showing it is when the window system
    // could still move it.
    w.board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.board));
    EXPECT_EQ(w.board.centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(294, 216));

    // The caption sizes come from each board's own layout: the pause button has 18 points on 3×3
    // but 16.2 on the 4×4 board above.
    Window small(8);
    EXPECT_DOUBLE_EQ(small.board.pausebutton()->font().pointSizeF(), 18.0);
    // The icon of the desktop entry, at the 32×32 size the windows use.
    const QIcon icon = small.board.windowIcon();
    // A QIcon may hand back a smaller pixmap than the size asked for, so the size is checked as
    // well as that there is a picture at all.
    const QImage picture = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(32, 32));
}

// The rectangle that a button or a block of tiles covers in the picture:
// from a point inside it outwards, up to the window's yellow on each side.
QRect drawnaround(const QImage& image, QPoint inside)
{
    const QRgb yellow = QColor(255, 255, 192).rgb();
    // The bounds are tested before the pixel is read, so a walk that meets no yellow ends at the
    // picture's edge instead of reading outside it.
    const auto drawn = [&](int x, int y) { return image.rect().contains(x, y) && image.pixel(x, y) != yellow; };
    // The four walks follow just the row and the column through the starting point. That is enough
    // for an upright rectangle, as long as nothing inside it on those two lines has exactly the
    // background's yellow.
    int left = inside.x(), right = inside.x(), top = inside.y(), bottom = inside.y();
    while (drawn(left - 1, inside.y())) --left;
    while (drawn(right + 1, inside.y())) ++right;
    while (drawn(inside.x(), top - 1)) --top;
    while (drawn(inside.x(), bottom + 1)) ++bottom;
    // Both corners belong to the rectangle, so its width is right - left + 1: columns 56 to 296
    // make 241.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// What each board window shows at 96 dpi, in pixels of its client area:
// the twips of its layout divided by 15, to the nearest pixel. The tiles
// are one block, each tile 81 pixels square and 80 from the next.
struct ShownWindow {
    int tiles;
    const char* caption;
    const char* startname;
    const char* pausename;
    QSize client;
    // The block's side is (side - 1) × 80 + 81, the last tile adding its full width: 2 × 80 + 81 =
    // 241 on 3×3 and 6 × 80 + 81 = 561 on 7×7.
    QRect tileblock;
    QRect pause;
    QRect start;
};

// The button names follow from the tile count: the start button's number is tiles + 2 and the
// pause button's tiles + 3, for example 10 and 11 for 8 tiles.
const ShownWindow shownwindows[] = {
    {8, "Tessaro3X3", "Command10", "Command11", {357, 380}, {56, 48, 241, 241}, {32, 312, 73, 41}, {200, 312, 113, 41}},
    {15, "Tessaro4X4", "Command17", "Command18", {400, 470}, {32, 48, 321, 321}, {64, 400, 81, 41}, {224, 400, 113, 41}},
    {24, "Tessaro5X5", "Command26", "Command27", {459, 538}, {24, 48, 401, 401}, {48, 472, 81, 49}, {296, 472, 113, 49}},
    {35, "Tessaro6X6", "Command37", "Command38", {540, 626}, {24, 48, 481, 481}, {56, 552, 73, 49}, {360, 552, 121, 49}},
    {48, "Tessaro7X7", "Command50", "Command51", {619, 703}, {24, 48, 561, 561}, {40, 640, 81, 49}, {440, 640, 121, 49}},
};

TEST(BoardWindow, EveryWindowDrawsItsTilesAndButtonsAtTheirPixels)
{
    for (const ShownWindow& c : shownwindows) {
        SCOPED_TRACE(c.caption);
        Window w(c.tiles);
        w.board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.board));
        w.click(w.board.startbutton());  // the pause button shows
        EXPECT_EQ(w.board.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(w.board.startbutton()->objectName().toStdString(), c.startname);
        EXPECT_EQ(w.board.pausebutton()->objectName().toStdString(), c.pausename);

        // The central widget alone is pictured, so the menu bar is left out and the coordinates
        // are those of the client area, as in the table.
        const QImage image = testing::picture(w.board.centralWidget());
        EXPECT_EQ(image.size(), c.client);
        // The point 40, 40 is the middle of the first 81-pixel tile. From there the walks cross
        // the whole first row and first column, so a yellow gap between two of those tiles would
        // cut the block short and fail the test.
        EXPECT_EQ(drawnaround(image, c.tileblock.topLeft() + QPoint(40, 40)), c.tileblock);
        EXPECT_EQ(drawnaround(image, c.pause.center()), c.pause);
        EXPECT_EQ(drawnaround(image, c.start.center()), c.start);
    }
}

TEST(BoardWindow, LabelsSitAtTheirTwipsDividedByFifteen)
{
    struct Case { int tiles; const char* name; QRect place; };
    // Every width and height here has a fraction of .8 after the division, for example 1932 / 15 =
    // 128.8 and 372 / 15 = 24.8, so a layout that cut the fraction off instead of rounding would
    // be one pixel short in each case.
    const Case cases[] = {
        // 4200, 120; 1932 × 372: past the right edge of the 357 pixels wide client area.
        {8, "Label2", {280, 8, 129, 25}},
        {15, "Label3", {16, 8, 73, 25}},     // 240, 120; 1092 × 372
        {24, "Label4", {256, 8, 81, 33}},    // 3840, 120; 1212 × 492
        {24, "Label2", {344, 8, 105, 33}},   // 5160, 120; 1572 × 492
        {35, "Label3", {32, 8, 89, 25}},     // 480, 120; 1332 × 372
        {48, "Label1", {120, 8, 65, 25}},    // 1800, 120; 972 × 372
    };
    for (const Case& c : cases) {
        Window w(c.tiles);
        const auto* label = w.board.findChild<QLabel*>(QString::fromUtf8(c.name));
        // A missing label has to end the test here, because the next line dereferences the
        // pointer.
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->geometry(), c.place) << c.tiles << " " << c.name;
    }
}

// How many columns of the picture the label's text takes.
int inkwidth(BoardWindow& board, const char* name)
{
    auto* label = board.findChild<QLabel*>(QString::fromUtf8(name));
    const QImage image = testing::picture(label);
    // The drawn text is measured, not the label, since the labels themselves differ in width from
    // board to board (73 pixels for Label3 on 4×4, 89 on 6×6) whatever the size of the type.
    return testing::inkbounds(image, image.rect(), QColor(255, 255, 192)).width();
}

TEST(BoardWindow, TheSixBySixBoardsCaptionsAreDrawnLarger)
{
    // 移動次數: and 經過時間: in 13.8 points on 6×6, 12 points on the others.
    for (const char* caption : {"Label3", "Label4"}) {
        SCOPED_TRACE(caption);
        // Filled in the order of tilecounts, which the fixed indexes below depend on: 3 has to be
        // the 6×6 board and 0, 1, 2 and 4 the others.
        std::vector<int> widths;
        for (const int tiles : tilecounts) {
            Window w(tiles);
            w.board.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.board));
            widths.push_back(inkwidth(w.board, caption));
        }
        for (const std::size_t twelve : {1U, 2U, 4U}) EXPECT_EQ(widths[twelve], widths[0]) << twelve;
        // 13.8 / 12 is 1.15, so ratios from 1.10 to 1.20 pass. The slack is for glyphs that are
        // drawn in whole pixels; equal sizes, with a ratio of 1, still fail.
        EXPECT_NEAR(static_cast<double>(widths[3]) / widths[0], 13.8 / 12, 0.05);
    }
}

TEST(BoardWindow, KeyboardOrderIsStartPauseThenTiles)
{
    Window w(8);
    QWidget* widget = w.board.startbutton();
    std::vector<QWidget*> order;
    // Eleven stops: start, pause and the nine buttons of a 3×3 board. The chain also holds hidden
    // widgets, so the pause button is found although no game has started.
    for (int k = 0; k < 11; ++k) {
        order.push_back(widget);
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(order[1], w.board.pausebutton());
    // Start and pause take places 0 and 1, so tile i stands at i + 2.
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i) + 2], w.board.tile(i)) << i;
}

TEST(BoardWindow, MenuCaptionsCarryTheirLeadingSpaces)
{
    // The numbers count the spaces in front of each caption, which differ from board to board. The
    // object name of the first menu is also given per board, as the 3×3 one differs from the rest.
    struct Case { int tiles; const char* kindname; int kind, score, help, exit; };
    const Case cases[] = {{8, "munkind", 5, 10, 10, 10},  {15, "mnukind", 5, 12, 14, 14},
                          {24, "mnukind", 5, 18, 18, 18}, {35, "mnukind", 5, 21, 27, 27},
                          {48, "mnukind", 10, 31, 36, 36}};
    for (const Case& c : cases) {
        Window w(c.tiles);
        const auto items = w.board.menuBar()->actions();
        // The counts are asserted, here and for the submenu, because the entries are then read by
        // index.
        ASSERT_EQ(items.size(), 4);
        const auto spaces = [](int count, const char* text) { return QString(count, ' ') + QString::fromUtf8(text); };
        EXPECT_EQ(items[0]->text(), spaces(c.kind, "遊戲種類"));
        EXPECT_EQ(items[0]->menu()->objectName().toStdString(), c.kindname);
        EXPECT_EQ(items[1]->text(), spaces(c.score, "智高手快榜"));
        EXPECT_EQ(items[1]->objectName(), QStringLiteral("mnuscore"));
        EXPECT_EQ(items[2]->text(), spaces(c.help, "說明"));
        EXPECT_EQ(items[2]->objectName(), QStringLiteral("mnuhelp"));
        EXPECT_EQ(items[3]->text(), spaces(c.exit, "離開"));
        EXPECT_EQ(items[3]->objectName(), QStringLiteral("mnuexit"));
        const auto sizes = items[0]->menu()->actions();
        ASSERT_EQ(sizes.size(), 5);
        const char* names[] = {"mnu3X3", "mnu4X4", "mnu5X5", "mnu6X6", "mnu7X7"};
        const char* captions[] = {"Tessaro3X3", "Tessaro4X4", "Tessaro5X5", "Tessaro6X6", "Tessaro7X7"};
        const Qt::Key keys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(sizes[k]->objectName().toStdString(), names[k]);
            EXPECT_EQ(sizes[k]->text().toStdString(), captions[k]);
            EXPECT_EQ(sizes[k]->shortcut(), QKeySequence(keys[k]));
        }
    }
}

TEST(BoardWindow, StartPlaysTheShownBoardAndStartsTheClock)
{
    Window w(8);
    w.click(w.board.startbutton());
    // The scripted source counts its reseeds, which shows that each press of start reseeds exactly
    // once.
    EXPECT_EQ(w.random.reseeds, 1);
    EXPECT_TRUE(w.alltilesenabled());
    EXPECT_TRUE(w.board.timer().isActive());
    EXPECT_EQ(w.board.timer().interval(), 1000);
    // This window is never shown, so isVisible would be false in any case; isHidden tells whether
    // the button itself is hidden.
    EXPECT_FALSE(w.board.pausebutton()->isHidden());
    EXPECT_TRUE(w.board.pausebutton()->isEnabled());
    EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("0:0"));
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("0次"));
    // The seconds are counted by calling tick directly, so the test needn't wait for the real
    // one-second timer.
    for (int s = 1; s <= 5; ++s) w.board.tick();
    EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("0:5"));
    // Set just below the minute to reach the carry: the tick makes it 60, shown as 1:0. Seconds
    // are not padded to two digits.
    w.shared.elapsedsec = 59;
    w.board.tick();
    EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("1:0"));
    // A second start deals anew.
    w.click(w.board.startbutton());
    EXPECT_EQ(w.random.reseeds, 2);
    EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("0:0"));
}

TEST(BoardWindow, PauseStopsAndResumesClockAndTiles)
{
    Window w(24);
    w.click(w.board.startbutton());
    QPushButton* pause = w.board.pausebutton();
    w.click(pause);
    EXPECT_EQ(pause->text(), QStringLiteral("繼續"));
    EXPECT_FALSE(w.board.timer().isActive());
    EXPECT_FALSE(w.anytileenabled());
    // Start stays usable during a pause, which is what lets a paused game be given up for a new
    // one further down.
    EXPECT_TRUE(w.board.startbutton()->isEnabled());
    w.click(pause);
    EXPECT_EQ(pause->text(), QStringLiteral("暫停"));
    EXPECT_TRUE(w.board.timer().isActive());
    EXPECT_TRUE(w.alltilesenabled());
    // Paused, then started: the new game runs under the caption "繼續".
    w.click(pause);
    w.click(w.board.startbutton());
    EXPECT_EQ(pause->text(), QStringLiteral("繼續"));
    EXPECT_TRUE(w.board.timer().isActive());
    // This click acts as a resume: it puts the caption back, and the clock, which is already
    // running, goes on instead of stopping.
    w.click(pause);
    EXPECT_EQ(pause->text(), QStringLiteral("暫停"));
    EXPECT_TRUE(w.board.timer().isActive());
}

TEST(BoardWindow, SolvingClickOnEverySize)
{
    for (const int tiles : tilecounts) {
        Window w(tiles);
        QSignalSpy solved(&w.board, &BoardWindow::solved);
        w.click(w.board.startbutton());
        // The deal is already in order, so the shortest win is one step away and back. On 3×3 a
        // click on index 7 moves tile 8 into cell 8, and the click on index 8 below moves it home.
        w.clicktile(tiles - 1);
        EXPECT_EQ(w.tiletext(tiles), QString::number(tiles));
        EXPECT_EQ(w.tiletext(tiles - 1), QString());
        EXPECT_EQ(spokenname(w.board.tile(tiles - 1)), QStringLiteral("空格"));
        EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
        EXPECT_EQ(solved.count(), 0);
        w.clicktile(tiles);
        EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("2次"));
        ASSERT_EQ(solved.count(), 1) << tiles;
        // The signal carries the tile count, which tells a receiver which board was won.
        EXPECT_EQ(solved.at(0).at(0).toInt(), tiles);
        EXPECT_FALSE(w.board.timer().isActive());
        EXPECT_FALSE(w.anytileenabled());
        EXPECT_TRUE(w.board.startbutton()->isEnabled());
        EXPECT_TRUE(w.board.pausebutton()->isEnabled());
        EXPECT_FALSE(w.board.game().playing());
        // The pause button of a finished game does nothing.
        w.click(w.board.pausebutton());
        EXPECT_EQ(w.board.pausebutton()->text(), QStringLiteral("暫停"));
        EXPECT_EQ(solved.count(), 1);
    }
}

TEST(BoardWindow, ClickThatMovesNothingChangesNothing)
{
    Window w(8);
    w.click(w.board.startbutton());
    // Moving tile 8 first leaves the board unsolved, so that no win can come into the clicks
    // below, and gives a count of 1 that a wrongly counted click would change.
    w.clicktile(7);  // tile 8 slides right; the blank is now cell 8
    const QStringList before = [&w] {
        QStringList texts;
        for (int i = 0; i <= 8; ++i) texts << w.tiletext(i);
        return texts;
    }();
    // The blank is at index 7, row 2, column 1, so only 4, 6 and 8 could slide. Index 3 touches it
    // just at a corner, which must not count as a neighbour.
    for (const int index : {7, 0, 2, 3}) {  // the blank, and tiles far from it
        w.clicktile(index);
        for (int i = 0; i <= 8; ++i) EXPECT_EQ(w.tiletext(i), before[i]) << index;
        EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
    }
}

// Records which widgets paint.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted.insert(watched->objectName());
        // Returning false passes the event on, so the watched widgets still paint as usual.
        return false;
    }
    // A set of object names: repeated paints of one widget count once, and a widget without a name
    // shows up as an empty string, which would also upset the comparison.
    std::set<QString> painted;
};

TEST(BoardWindow, ATickRepaintsOnlyTheClock)
{
    Window w(8);
    w.board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.board));
    w.click(w.board.startbutton());
    // Carries out the repaints that the start click caused before anyone watches; otherwise they
    // would be counted as the tick's.
    QCoreApplication::processEvents();
    PaintWatch watch;
    for (QWidget* child : w.board.findChildren<QWidget*>()) child->installEventFilter(&watch);
    // findChildren doesn't include the window itself, so it gets the filter separately.
    w.board.installEventFilter(&watch);
    w.board.tick();
    // A changed label only asks for a repaint; the paint events arrive when the event loop runs.
    QCoreApplication::processEvents();
    // The set must match exactly. A label without an opaque background of its own would make Qt
    // paint the widget behind it too, and that name would appear here.
    EXPECT_EQ(watch.painted, std::set<QString>{QStringLiteral("Label2")});
    // A tick that leaves the text as it was paints nothing at all.
    watch.painted.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.painted.empty());
}

// Clicks everywhere in every state: the board always holds one blank and
// N distinct tiles, and the hand-over comes at most once per game.
TEST(BoardWindow, RandomClicksInAnyStateKeepTheBoardValid)
{
    // The fixed seed repeats the same choices on each run. The generator lives outside the loop,
    // so every board size continues the sequence where the last one stopped.
    std::mt19937 pick(11);
    for (const int tiles : tilecounts) {
        GameState shared;
        ClockRandom random;
        BoardWindow board(layoutfor(tiles), shared, random);
        QSignalSpy solved(&board, &BoardWindow::solved);
        for (int k = 0; k < 400; ++k) {
            // One value in twenty presses start, so a run goes through several games; tile clicks
            // draw a second number, modulo tiles + 1 so that the blank is hit too.
            const auto choice = pick() % 20;
            if (choice == 0) QTest::mouseClick(board.startbutton(), Qt::LeftButton);
            else if (choice == 1 && board.pausebutton()->isVisible()) QTest::mouseClick(board.pausebutton(), Qt::LeftButton);
            else QTest::mouseClick(board.tile(static_cast<int>(pick() % static_cast<unsigned>(tiles + 1))), Qt::LeftButton);
            std::set<QString> texts;
            int blanks = 0;
            for (int i = 0; i <= tiles; ++i) {
                const QString text = board.tile(i)->text();
                if (text.isEmpty()) ++blanks;
                else texts.insert(text);
            }
            ASSERT_EQ(blanks, 1);
            // One blank leaves N captions, and a set of size N means none occurs twice; a lost or
            // doubled tile would make it smaller.
            ASSERT_EQ(texts.size(), static_cast<std::size_t>(tiles));
        }
        // The count covers all 400 clicks and every game started among them, so this bound is
        // tighter than one signal for each game.
        EXPECT_LE(solved.count(), 1);
    }
}

} // namespace
} // namespace tessaro
