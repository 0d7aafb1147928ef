// Every window whole inside the free area of the screens players have,
// at its place wherever it fits there, and sharp at 150 % and 200 %.
#include "core/gamestate.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/pixels.h"
#include "tests/support/scriptedrandom.h"
#include "tests/ui/screens.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"
#include "ui/help/helpwindow.h"
#include "ui/leaderboard/leaderboardwindow.h"
#include "ui/look/classictext.h"
#include "ui/look/fitrule.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "ui/qtdialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

namespace tessaro {
namespace {

using testing::PlayerScreen;
using testing::playerscreens;

// The offscreen platform draws this frame around every window.
constexpr int offscreenframe = 2;

QScreen* screennamed(const PlayerScreen& screen)
{
    for (QScreen* each : QGuiApplication::screens())
        if (each->name() == QString::fromUtf8(screen.name)) return each;
    return nullptr;
}

// The screen less its task bar, in the pixels of the layout.
QRect freeof(const PlayerScreen& screen)
{
    QRect area = screennamed(screen)->geometry();
    area.setHeight(area.height() - static_cast<int>(std::lround(screen.taskbar / screen.pixelratio)));
    return area;
}

// The desktop's free areas as the player's task bars leave them.
struct TaskBars {
    TaskBars()
    {
        usefreeareas([](const QScreen& screen) {
            for (const PlayerScreen& each : playerscreens)
                if (screen.name() == QString::fromUtf8(each.name)) return freeof(each);
            return screen.geometry();
        });
    }
    ~TaskBars() { usefreeareas({}); }
};

const PlayerScreen& deskscreen() { return playerscreens.back(); }

// A window built at its place, moved to the same place from another screen's corner.
void onto(QWidget& window, const PlayerScreen& screen)
{
    window.setGeometry(window.geometry().translated(screennamed(screen)->geometry().topLeft()));
}

QRect onscreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

void show(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

QString on(const PlayerScreen& screen) { return QString::fromUtf8(screen.name); }

// A board dealt in order, built at its place; shown on a screen when asked.
struct TestBoard {
    explicit TestBoard(const BoardLayout& layout) : random(layout.tiles), window(layout, shared, random) {}
    void showon(const PlayerScreen& screen)
    {
        onto(window, screen);
        show(window);
    }
    GameState shared;
    testing::OrderedDeals random;
    BoardWindow window;
};

// ---- The rule alone, with a frame that keeps its size.

struct RuleCase {
    const char* what;
    QRect free;
    QPoint wanted;
    QSize content;  // at scale 1; the frame comes on top and never shrinks
    QPoint place;   // expected where the window keeps scale 1
    bool shrinks;
};

constexpr QSize frame{8, 30};

QSize outer(QSize content, double scale)
{
    return QSize(static_cast<int>(std::lround(content.width() * scale)) + frame.width(),
                 static_cast<int>(std::lround(content.height() * scale)) + frame.height());
}

TEST(FitRule, KeepsThePlaceMovesTheLeastOrShrinksUntilWhole)
{
    const QRect laptop(0, 0, 1366, 728);
    const RuleCase cases[] = {
        {"fits where it is", laptop, {246, 94}, {534, 600}, {246, 94}, false},
        {"fits exactly to the last pixel", laptop, {0, 0}, {1358, 698}, {0, 0}, false},
        {"too low: up by what hangs out", laptop, {246, 94}, {534, 660}, {246, 38}, false},
        {"off the left and top edges", laptop, {-30, -10}, {534, 640}, {0, 0}, false},
        {"off the right edge", laptop, {1000, 10}, {534, 640}, {824, 10}, false},
        {"a task bar at the top", QRect(0, 40, 1366, 728), {246, 10}, {534, 640}, {246, 40}, false},
        {"taller than the free area", laptop, {174, 99}, {619, 715}, {}, true},
        {"wider and taller", QRect(0, 0, 800, 560), {100, 100}, {900, 700}, {}, true},
        {"on a screen to the right", QRect(4000, 0, 1280, 688), {4262, 159}, {620, 738}, {}, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Placement placement =
            placewindow(c.free, c.wanted, [&c](double scale) { return outer(c.content, scale); });
        const QRect shown(placement.topleft, outer(c.content, placement.scale));
        EXPECT_TRUE(c.free.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                            << shown.height();
        if (!c.shrinks) {
            EXPECT_EQ(placement.scale, 1.0);
            EXPECT_EQ(placement.topleft, c.place);
            continue;
        }
        // As large as fits: a little larger would not.
        EXPECT_LT(placement.scale, 1.0);
        const QSize larger = outer(c.content, placement.scale + 0.003);
        EXPECT_TRUE(larger.width() > c.free.width() || larger.height() > c.free.height()) << placement.scale;
        // The smaller window moves the least from where it wanted to be.
        EXPECT_EQ(placement.topleft, leastmove(c.free, QRect(c.wanted, shown.size())));
    }
}

TEST(FitRule, ScalesTwipsAndLeavesScaleOneExactlyAsDrawn)
{
    for (const int twips : {0, 7, 8, 22, 23, 120, 1212, 5028, 10548})
        EXPECT_EQ(px(twips, 1.0), px(twips)) << twips;
    EXPECT_EQ(twiprect(QRect(2628, 2100, 9288, 10548), 0.5), QRect(88, 70, 310, 352));
}

// ---- Every window on every screen.

// What one window did on one screen.
struct Outcome {
    QString window;
    double scale;
};

// A window that fits at its place keeps it exactly; one that fits elsewhere
// moves the least with its full size; otherwise it is smaller, and whole.
void expectrule(const QRect& free, const QRect& wanted, const QRect& shown, QSize fullsize, QSize shownsize,
                const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    EXPECT_TRUE(free.contains(shown)) << "frame at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                      << shown.height();
    if (free.contains(wanted)) {
        EXPECT_EQ(shown, wanted);
        EXPECT_EQ(shownsize, fullsize);
    } else if (wanted.width() <= free.width() && wanted.height() <= free.height()) {
        EXPECT_EQ(shown.topLeft(), leastmove(free, wanted));
        EXPECT_EQ(shownsize, fullsize);
    } else {
        EXPECT_LT(shownsize.width(), fullsize.width());
        EXPECT_LT(shownsize.height(), fullsize.height());
    }
}

QRect withframe(QRect client) { return client.adjusted(-offscreenframe, -offscreenframe, offscreenframe, offscreenframe); }

double scaleof(QSize shown, QSize full) { return static_cast<double>(shown.width()) / full.width(); }

std::vector<Outcome> boardsonscreen(const PlayerScreen& screen)
{
    std::vector<Outcome> outcomes;
    const QRect free = freeof(screen);
    const QPoint corner = screennamed(screen)->geometry().topLeft();
    for (const BoardLayout& layout : boardlayouts) {
        TestBoard test(layout);
        BoardWindow& board = test.window;
        const QSize fullclient = board.centralWidget()->size();
        const QRect wanted = withframe(board.geometry().translated(corner));
        test.showon(screen);
        const QString what = on(screen) + ": " + QString::fromUtf8(layout.caption);
        expectrule(free, wanted, board.frameGeometry(), fullclient, board.centralWidget()->size(), what);
        // The start button, the one way to play, is whole on the screen.
        EXPECT_TRUE(free.contains(onscreen(board.startbutton()))) << what.toStdString();
        // The client area keeps its twips' proportions.
        const QRect twips(layout.client.left, layout.client.top, layout.client.width, layout.client.height);
        const double scale = scaleof(board.centralWidget()->size(), fullclient);
        EXPECT_LE(std::abs(board.centralWidget()->height() - twiprect(twips, scale).height()), 1) << what.toStdString();
        outcomes.push_back({QString::fromUtf8(layout.caption), scale});
    }
    return outcomes;
}

template <class Window>
Outcome sidewindowonscreen(Window& window, const PlayerScreen& screen, const QString& name)
{
    const QRect free = freeof(screen);
    const QSize full = window.size();
    const QRect wanted = withframe(window.geometry().translated(screennamed(screen)->geometry().topLeft()));
    onto(window, screen);
    show(window);
    expectrule(free, wanted, window.frameGeometry(), full, window.size(), on(screen) + ": " + name);
    for (const QPushButton* button : window.template findChildren<QPushButton*>())
        if (button->isVisible()) {
            EXPECT_TRUE(free.contains(onscreen(button))) << button->text().toStdString();
        }
    return {name, scaleof(window.size(), full)};
}

// Runs `act` on the modal box once it is open.
void whenopen(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

// The verdict, the name box and the wait box over the 7×7 board on that screen.
void boxesonscreen(const PlayerScreen& screen)
{
    const QRect free = freeof(screen);
    TestBoard test(layoutfor(48));
    test.showon(screen);
    BoardWindow& board = test.window;
    QApplication::setActiveWindow(&board);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    const auto check = [&](const char* what, QDialog* box) {
        EXPECT_TRUE(free.contains(box->frameGeometry())) << on(screen).toStdString() << ": " << what;
        EXPECT_EQ(box->screen(), board.screen()) << what;
        for (const QPushButton* button : box->findChildren<QPushButton*>())
            if (button->isVisible()) {
                EXPECT_TRUE(free.contains(onscreen(button))) << what;
            }
    };
    whenopen([&](QWidget* box) {
        check("verdict", qobject_cast<QDialog*>(box));
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // One set of boxes, as the game has: the name box follows the verdict.
    QtDialogs dialogs;
    dialogs.message(" 耶!! 您太好了!棒極了喔! 花了 14 分 59 秒就完成了!! 您獲得: 998分", "完成", BoxStyle::Exclamation);
    whenopen([&](QWidget* box) {
        check("name box", qobject_cast<QDialog*>(box));
        qobject_cast<QInputDialog*>(box)->reject();
    });
    dialogs.input("恭喜您!\n\r您可以名列智高手快排行榜前10名\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
    // The box of a save that waits for another copy of the game, until the
    // other copy is done: once the box has been seen.
    std::atomic<bool> seen{false};
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (seen || box == nullptr) return;
        check("wait box", qobject_cast<QDialog*>(box));
        seen = true;
    });
    look.start(5);
    dialogs.runwork(
        [&seen](LockWait& wait) {
            wait.setwaiting(true);
            const auto giveup = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!seen && std::chrono::steady_clock::now() < giveup)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            wait.setwaiting(false);
        },
        "另一個執行中的遊戲正在更新高分榜,請稍候……", "高分榜");
    EXPECT_TRUE(seen) << "no wait box came up";
}

TEST(Screens, EveryWindowIsWholeInTheFreeAreaOfEveryScreen)
{
    const TaskBars bars;
    QTemporaryDir folder;
    testing::FakeDialogs dialogs;
    for (const PlayerScreen& screen : playerscreens) {
        ASSERT_NE(screennamed(screen), nullptr) << screen.name;
        std::vector<Outcome> outcomes = boardsonscreen(screen);
        LeaderboardWindow scores(std::filesystem::path(folder.path().toStdString()), dialogs);
        outcomes.push_back(sidewindowonscreen(scores, screen, QStringLiteral("名次榜")));
        HelpWindow help;
        outcomes.push_back(sidewindowonscreen(help, screen, QStringLiteral("Form6")));
        boxesonscreen(screen);
        std::cout << screen.name << ":";
        for (const Outcome& outcome : outcomes)
            std::cout << " " << outcome.window.toStdString() << " " << std::round(outcome.scale * 1000) / 1000;
        std::cout << "\n";
    }
}

TEST(Screens, OnTheDeskScreenEveryWindowOpensAtItsPlaceAtFullSize)
{
    const TaskBars bars;
    const PlayerScreen& desk = deskscreen();
    const QPoint corner = screennamed(desk)->geometry().topLeft();
    for (const BoardLayout& layout : boardlayouts) {
        TestBoard test(layout);
        test.showon(desk);
        const BoardWindow& board = test.window;
        const QRect client = twiprect(layout.client.left, layout.client.top, layout.client.width, layout.client.height);
        EXPECT_EQ(onscreen(board.centralWidget()), client.translated(corner)) << layout.caption;
        EXPECT_EQ(board.tile(0)->font().pointSizeF(), 28.2) << layout.caption;
    }
    HelpWindow help;
    onto(help, desk);
    show(help);
    EXPECT_EQ(onscreen(&help), twiprect(4680, 4644, 6384, 4284).translated(corner));
}

// ---- A window shown again obeys the rule on the screen it is then on.

TEST(Screens, ABoardShownAgainFitsTheScreenItIsOn)
{
    const TaskBars bars;
    QTemporaryDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2026, 12, 22}};
    ClockRandom random;
    Game game({dialogs, clock, random, std::filesystem::path(folder.path().toStdString())});
    game.start();
    const PlayerScreen& laptop = testing::at150;
    const QRect laptopfree = freeof(laptop);
    const QSize full = twiprect(0, 0, 9288, 10548).size();

    // F5 on the laptop at 150 %: the 7×7 board, smaller, whole, its start button too.
    game.switchto(48);
    BoardWindow* large = game.board(48);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(large));
    EXPECT_TRUE(laptopfree.contains(large->frameGeometry()));
    EXPECT_TRUE(laptopfree.contains(onscreen(large->startbutton())));
    EXPECT_LT(large->centralWidget()->width(), full.width());
    const QRect smaller = large->frameGeometry();

    // Hidden and shown again there: the same.
    game.switchto(8);
    game.switchto(48);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(large));
    EXPECT_EQ(large->frameGeometry(), smaller);

    // Taken to the desk screen while hidden: full size there.
    game.switchto(8);
    onto(*large, deskscreen());
    game.switchto(48);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(large));
    EXPECT_EQ(large->screen(), screennamed(deskscreen()));
    EXPECT_EQ(large->centralWidget()->size(), full);
    EXPECT_TRUE(freeof(deskscreen()).contains(large->frameGeometry()));

    game.exitgame();
}

// The window manager may answer a window's showing late, with a size the
// game asked for before: the window is still placed at the size its layout
// gives, and kept whole.
TEST(Screens, AWindowIsPlacedAtItsLayoutsSizeWhateverSizeTheDesktopLastReported)
{
    const TaskBars bars;
    QWidget window;
    const QSize full(620, 720);
    const auto layout = [&window, full](double scale) { window.setFixedSize((QSizeF(full) * scale).toSize()); };
    layout(1.0);
    ScreenFit fit(&window, layout, false);
    window.move(screennamed(deskscreen())->geometry().topLeft() + QPoint(100, 100));
    show(window);
    fit.place(window.pos());
    ASSERT_EQ(window.size(), full);

    // An answer for a smaller size the window once had.
    window.windowHandle()->resize(full * 0.6);
    QCoreApplication::processEvents();
    ASSERT_NE(window.size(), full) << "the desktop's answer did not reach the window";

    // Placed on the laptop at 150 %, where the full size does not fit.
    const PlayerScreen& laptop = testing::at150;
    fit.place(QPoint(100, 100), screennamed(laptop));
    QCoreApplication::processEvents();
    const QRect free = freeof(laptop);
    EXPECT_TRUE(free.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " in " << free.width() << "x"
        << free.height();
    EXPECT_LT(window.height(), full.height());
}

// ---- Sharp at 150 % and 200 %.

// The colours across the seam between the first two tiles of the 3×3
// board, one per pixel of the screen, half way down the first row.
std::vector<QRgb> seam(const PlayerScreen& screen)
{
    TestBoard test(layoutfor(8));
    test.showon(screen);
    const BoardWindow& board = test.window;
    const QImage image = testing::picture(board.centralWidget());
    const double ratio = image.devicePixelRatio();
    const QPushButton* second = board.tile(1);
    const int y = static_cast<int>((second->y() + second->height() / 2) * ratio);
    std::vector<QRgb> colours;
    for (int x = static_cast<int>((second->x() - 4) * ratio); x < (second->x() + 4) * ratio; ++x)
        colours.push_back(image.pixel(x, y));
    return colours;
}

int count(const std::vector<QRgb>& colours, QRgb colour) { return static_cast<int>(std::count(colours.begin(), colours.end(), colour)); }

TEST(Sharp, TheDarkSeamBetweenTilesShowsAtEveryScale)
{
    const TaskBars bars;
    // At 100 %: the left tile's dark shade, then the right tile's white edge.
    const std::vector<QRgb> plain = seam(deskscreen());
    const QRgb face = QColor(192, 255, 192).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    std::vector<QRgb> shades;
    for (const QRgb colour : plain)
        if (colour != face && colour != white) shades.push_back(colour);
    ASSERT_EQ(shades.size(), 1u);
    const QRgb dark = shades.front();
    ASSERT_LT(qGray(dark), qGray(face));
    EXPECT_EQ(count(plain, white), 1);
    for (const PlayerScreen& screen : {testing::at150, testing::at200}) {
        SCOPED_TRACE(screen.name);
        const std::vector<QRgb> scaled = seam(screen);
        // As many of the screen's pixels as one pixel of the layout covers.
        const int least = static_cast<int>(std::floor(screen.pixelratio));
        const int most = static_cast<int>(std::ceil(screen.pixelratio));
        EXPECT_GE(count(scaled, dark), least);
        EXPECT_LE(count(scaled, dark), most);
        EXPECT_GE(count(scaled, white), least);
        EXPECT_LE(count(scaled, white), most);
        // Dark before white, as at 100 %.
        const auto firstdark = std::find(scaled.begin(), scaled.end(), dark);
        const auto firstwhite = std::find(scaled.begin(), scaled.end(), white);
        EXPECT_LT(firstdark, firstwhite);
    }
}

TEST(Sharp, TheLineUnderTheMenuBarRunsTheWholeWidth)
{
    const TaskBars bars;
    for (const PlayerScreen& screen : {deskscreen(), testing::at150, testing::at200}) {
        SCOPED_TRACE(screen.name);
        for (const BoardLayout& layout : boardlayouts) {
            TestBoard test(layout);
            test.showon(screen);
            QMenuBar* bar = test.window.menuBar();
            const QImage image = testing::picture(bar);
            const QRgb line = bar->palette().color(QPalette::Dark).rgb();
            int missing = 0;
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, image.height() - 1) != line) ++missing;
            EXPECT_EQ(missing, 0) << layout.caption << " of " << image.width();
        }
    }
}

// How sharp a picture is: the sum over neighbouring pixels of their
// difference squared. A picture enlarged from fewer pixels spreads each edge
// over several pixels and keeps about the sum it had; drawn for more pixels,
// each edge stays as steep, and the sum grows with the pixels per edge.
double edgeenergy(const QImage& image)
{
    double sum = 0;
    const auto difference = [](QRgb a, QRgb b) {
        const double r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
        return r * r + g * g + bl * bl;
    };
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            sum += difference(image.pixel(x, y), image.pixel(x + 1, y));
            sum += difference(image.pixel(x, y), image.pixel(x, y + 1));
        }
    return sum;
}

QImage bannershown(const PlayerScreen& screen, const std::filesystem::path& folder, testing::FakeDialogs& dialogs)
{
    LeaderboardWindow scores(folder, dialogs);
    onto(scores, screen);
    show(scores);
    auto* banner = scores.findChild<QLabel*>(QStringLiteral("Image1"));
    if (banner == nullptr) return {};
    return testing::picture(banner);
}

TEST(Sharp, TheBannerIsDrawnForTheScreensPixels)
{
    const TaskBars bars;
    QTemporaryDir folder;
    const std::filesystem::path tables(folder.path().toStdString());
    testing::FakeDialogs dialogs;
    const QImage plain = bannershown(deskscreen(), tables, dialogs);
    ASSERT_FALSE(plain.isNull());
    const double plainenergy = edgeenergy(plain);
    for (const PlayerScreen& screen : {testing::at150, testing::at200}) {
        SCOPED_TRACE(screen.name);
        const QImage image = bannershown(screen, tables, dialogs);
        // The banner covers its place in the layout, in the screen's pixels.
        ASSERT_EQ(image.size(), plain.size() * screen.pixelratio);
        // Drawn for the screen's pixels, its edges gain with the pixel ratio
        // (1.3 at 150 %, 2.1 at 200 %); enlarged from 96 dpi, they lose
        // (0.7 at both).
        constexpr double sharpgain = 1.1;
        const double gain = edgeenergy(image) / plainenergy;
        EXPECT_GT(gain, sharpgain) << gain;
    }
}

// ---- The verdict breaks its lines at blanks only.

TEST(Verdict, LinesBreakOnlyAtBlanksAndKeepEveryWordWhole)
{
    const QString text = QStringLiteral(" 耶!! 您很棒喔! 花了 1 分 5 秒就完成了!! 您獲得: 998分");
    const QFont font = boxfont();
    const QFontMetrics metrics(font);
    for (const int width : {80, 160, 240, 320, 420, 520, 2000}) {
        SCOPED_TRACE(width);
        const QStringList lines = classiclines(font, width, text);
        qsizetype at = 0;
        for (const QString& line : lines) {
            // Each line is the text from a word's start to a word's end.
            const qsizetype start = text.indexOf(line, at);
            ASSERT_GE(start, 0) << line.toStdString();
            EXPECT_TRUE(start == 0 || text.at(start - 1) == QLatin1Char(' ')) << line.toStdString();
            const qsizetype end = start + line.size();
            EXPECT_TRUE(end == text.size() || text.at(end) == QLatin1Char(' ')) << line.toStdString();
            // Only a single word may be wider than the box.
            if (line.trimmed().contains(QLatin1Char(' '))) {
                EXPECT_LE(metrics.horizontalAdvance(line), width + 2);
            }
            at = end;
        }
        EXPECT_EQ(at, text.size());
        EXPECT_TRUE(lines.filter(QStringLiteral("您獲得:")).size() == 1);
        EXPECT_TRUE(lines.filter(QStringLiteral("998分")).size() == 1);
    }
}

// A line of text as drawn: the rows that hold ink, and the columns from its
// first ink to its last, in the picture's pixels.
struct InkLine {
    int top, bottom, left, right;
    int width() const { return right - left + 1; }
};

std::vector<InkLine> inklines(const QImage& image)
{
    const QRgb background = testing::commonest(image, image.rect());
    std::vector<InkLine> lines;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = image.width(), right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        const bool ink = right >= 0;
        if (ink && !inside) lines.push_back({y, y, left, right});
        if (ink) {
            InkLine& line = lines.back();
            line.bottom = y;
            line.left = std::min(line.left, left);
            line.right = std::max(line.right, right);
        }
        inside = ink;
    }
    return lines;
}

// The widths of ink of every run of whole words of the text (from a word's
// start to a word's end), drawn in that font for a screen of that ratio.
std::vector<int> wordrunwidths(const QString& text, const QFont& font, double pixelratio)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> widths;
    const QFontMetrics metrics(font);
    for (qsizetype first = 0; first < words.size(); ++first)
        for (qsizetype last = first; last < words.size(); ++last) {
            // The blanks inside the run as the text has them.
            const qsizetype from = text.indexOf(words[first]);
            qsizetype to = from;
            for (qsizetype w = first; w <= last; ++w) to = text.indexOf(words[w], to) + words[w].size();
            const QString run = text.mid(from, to - from);
            const QSize size(metrics.horizontalAdvance(run) + 2 * metrics.height(), 2 * metrics.height());
            QImage image(size * pixelratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(pixelratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(QPoint(metrics.height(), metrics.height() + metrics.ascent() / 2), run);
            painter.end();
            const std::vector<InkLine> ink = inklines(image);
            if (ink.size() == 1) widths.push_back(ink.front().width());
        }
    return widths;
}

TEST(Verdict, TheBoxBreaksItsLinesOnlyAtBlanks)
{
    const TaskBars bars;
    // Each long enough to take two lines, every tier's praise among them;
    // left to itself Qt breaks them at whichever character meets the edge.
    for (const char* verdict : {" 耶!! 您很棒喔! 花了 1 分 5 秒就完成了!! 您獲得: 998分",
                                " 耶!! 您太好了!棒極了喔! 花了 14 秒就完成了!!  您獲得: 1730分",
                                " 耶!! 您好棒喔! 花了 2 分 10 秒就完成了!! 您獲得: 998分",
                                " 耶!! 您還不錯喔! 花了 1 分 5 秒就完成了!! 您獲得: 1730分",
                                " 啊!! 您要繼續加油喔! 花了 13 分 20 秒才完成了!! 您獲得: 998分"}) {
        SCOPED_TRACE(verdict);
        TestBoard board(layoutfor(8));
        show(board.window);
        QApplication::setActiveWindow(&board.window);
        QString text;
        std::vector<InkLine> shown;
        std::vector<int> wholeruns;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            text = label->text();
            const QImage picture = testing::picture(label);
            shown = inklines(picture);
            wholeruns = wordrunwidths(text, label->font(), picture.devicePixelRatio());
            box->button(QMessageBox::Ok)->click();
        });
        QtDialogs().message(verdict, "完成", BoxStyle::Exclamation);
        // The text itself is the game's, byte for byte.
        EXPECT_EQ(text.toStdString(), verdict);
        EXPECT_EQ(shown.size(), 2u);
        // Every line shown is as wide as some run of whole words: none
        // begins or ends inside a word.
        for (const InkLine& line : shown) {
            const bool whole = std::any_of(wholeruns.begin(), wholeruns.end(),
                                           [&line](int width) { return std::abs(width - line.width()) <= 2; });
            EXPECT_TRUE(whole) << "a line " << line.width() << " pixels wide";
        }
    }
}

} // namespace
} // namespace tessaro
