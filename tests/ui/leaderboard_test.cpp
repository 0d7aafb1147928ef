// The leaderboard window as a real widget, headless, over score files
// written byte for byte: the size buttons clicked, the row labels read.
#include "ui/look/look.h"
#include "ui/windowregistry.h"
#include "ui/leaderboard/leaderboardwindow.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/pixels.h"
#include "tests/support/tablebytes.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tessaro {
namespace {

using testing::FakeDialogs;
using testing::ShownBox;
using testing::TempDir;
using testing::putbytes;
using testing::recordof;
using testing::tableof;

constexpr const char* arrays[] = {"Label1", "Names", "score", "MapSize", "Times"};

// 許 in Big5; its second byte is a backslash.
const std::string xu = "\xB3\x5C";

// Rank, name, score, size, date: one row as the player reads it.
using Row = std::array<QString, 5>;
const Row emptyrow{};

struct Board {
    Board() : window(std::make_unique<LeaderboardWindow>(dir.path(), dialogs)) { window->show(); }
    TempDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<LeaderboardWindow> window;

    void put(int side, const std::string& bytes) const
    {
        putbytes(dir / ("userscore" + std::to_string(side)), bytes);
    }
    QPushButton* level(int index) const { return findindexed<QPushButton>("Level", index); }
    void choose(int index) const { QTest::mouseClick(level(index), Qt::LeftButton); }

    // Element `index` of a control array, found the way the window names it.
    template <class Widget>
    Widget* findindexed(const char* name, int index) const
    {
        for (Widget* widget : window->findChildren<Widget*>(QString::fromUtf8(name)))
            if (widget->property("index").toInt() == index) return widget;
        return nullptr;
    }
    QLabel* cell(const char* name, int row) const { return findindexed<QLabel>(name, row); }
    Row row(int r) const
    {
        Row texts;
        for (std::size_t c = 0; c < texts.size(); ++c) texts[c] = cell(arrays[c], r)->text();
        return texts;
    }
    QGroupBox* frame() const { return window->findChild<QGroupBox*>(QStringLiteral("Frame1")); }
    // The control the player would hit at the middle of a label.
    QWidget* topmostat(const QLabel* label) const { return window->childAt(label->geometry().center()); }
};

Row shown(const char* rank, const char* name, const char* score, const char* size, const char* date)
{
    return {QString::fromUtf8(rank), QString::fromUtf8(name), QString::fromUtf8(score), QString::fromUtf8(size),
            QString::fromUtf8(date)};
}

void expectrows(const Board& board, const std::vector<Row>& expected)
{
    for (int r = 0; r < 10; ++r) {
        const Row& want = static_cast<std::size_t>(r) < expected.size() ? expected[static_cast<std::size_t>(r)] : emptyrow;
        const Row got = board.row(r);
        for (std::size_t c = 0; c < want.size(); ++c)
            EXPECT_EQ(got[c].toStdString(), want[c].toStdString()) << arrays[c] << "(" << r << ")";
    }
}

const char* const notabletext =
    " 您目前所選擇顯示的 智高手快榜 尚未開張!! \n\r 等您來列名榜上!!  ";

void expectnotablebox(const ShownBox& box)
{
    EXPECT_EQ(box.text, notabletext);
    EXPECT_EQ(box.title, "完成");
    EXPECT_EQ(box.style, BoxStyle::Exclamation);
}

TEST(Leaderboard, FirstOpeningShowsEmptyRowsUnderTheInstruction)
{
    Board board;
    EXPECT_EQ(board.window->windowTitle(), QStringLiteral("Tessaro排行榜"));
    EXPECT_EQ(board.window->size(), QSize(457, 437));
    expectrows(board, {});
    for (const char* name : arrays)
        EXPECT_EQ(board.window->findChildren<QLabel*>(QString::fromUtf8(name)).size(), 10) << name;
    // Row 10's date ends the table: 1080 + 9 × 480 down, 4320 across, 1812 ×
    // 372 twips, each divided by 15.
    EXPECT_EQ(board.cell("Times", 9)->geometry(), QRect(288, 360, 121, 25));

    ASSERT_NE(board.frame(), nullptr);
    EXPECT_TRUE(board.frame()->isVisible());
    const auto* instruction = board.frame()->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(), QStringLiteral("請選擇如下所示盤面大小"));
    // The frame lies over rows 9 and 10 from the rank to the size column,
    // and leaves the rows above it alone.
    for (const char* name : {"Label1", "Names", "score", "MapSize"}) {
        for (const int r : {8, 9}) {
            QWidget* hit = board.topmostat(board.cell(name, r));
            EXPECT_TRUE(hit == board.frame() || board.frame()->isAncestorOf(hit)) << name << "(" << r << ")";
        }
        EXPECT_EQ(board.topmostat(board.cell(name, 7)), board.cell(name, 7)) << name;
    }

    for (const char* caption : {"名次", "姓名", "得分", "盤面", "日期"}) {
        const auto labels = board.window->findChildren<QLabel*>();
        const auto header = std::find_if(labels.begin(), labels.end(), [caption](const QLabel* label) {
            return label->text() == QString::fromUtf8(caption);
        });
        ASSERT_NE(header, labels.end()) << caption;
        EXPECT_TRUE((*header)->isVisible()) << caption;
    }
    const char* captions[] = {"3X3", "4X4", "5X5", "6X6", "7X7"};
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(board.level(k), nullptr) << k;
        EXPECT_EQ(board.level(k)->text().toStdString(), captions[k]);
        EXPECT_TRUE(board.level(k)->isVisible() && board.level(k)->isEnabled()) << k;
    }
    const auto* close = board.window->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("關閉"));
    EXPECT_TRUE(close->isVisible() && close->isEnabled());

    const auto* banner = board.window->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->pixmap().size(), QSize(335, 50));  // 5028 × 744 twips
    EXPECT_TRUE(board.dialogs.messages.empty());
}

TEST(Leaderboard, SizeButtonListsItsTable)
{
    Board board;
    // Three entered rows above seven blank ones; the second a Chinese name
    // with a negative score, all names padded with spaces as stored.
    board.put(4, tableof({recordof("Torvelin  ", 950, "2024/03/15"), recordof(xu + "        ", -35, "2023/12/01"),
                        recordof("Ann       ", 0, "2025/01/09")}));
    board.choose(1);
    EXPECT_EQ(board.window->chosentiles(), 15);
    EXPECT_FALSE(board.frame()->isVisible());
    expectrows(board, {shown(" 1", "Torvelin  ", " 950", "4X4", "24/03/15"),
                       shown(" 2", "許         ", "-35", "4X4", "23/12/01"),
                       shown(" 3", "Ann       ", " 0", "4X4", "25/01/09")});
    // With the frame gone the lower rows are the player's to see.
    EXPECT_EQ(board.topmostat(board.cell("Names", 9)), board.cell("Names", 9));
    EXPECT_TRUE(board.dialogs.messages.empty());
}

TEST(Leaderboard, EachSizeButtonReadsItsOwnFile)
{
    // A table in every file, each with a name of its own: a button that read
    // another size's file would show another name.
    Board board;
    struct Case { int side; const char* name; int button; const char* caption; int tiles; };
    const Case cases[] = {{3, "Three     ", 0, "3X3", 8},   {4, "Four      ", 1, "4X4", 15},
                          {5, "Five      ", 2, "5X5", 24},  {6, "Six       ", 3, "6X6", 35},
                          {7, "Seven     ", 4, "7X7", 48}};
    for (const Case& c : cases) board.put(c.side, tableof({recordof(c.name, static_cast<std::int16_t>(100 * c.side), "2024/03/15")}));
    // Out of order, so that no button merely follows the one before.
    for (const int k : {3, 0, 4, 2, 1}) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(board.level(c.button)->text().toStdString(), c.caption);
        board.choose(c.button);
        EXPECT_EQ(board.window->chosentiles(), c.tiles);
        expectrows(board, {shown(" 1", c.name, (" " + std::to_string(100 * c.side)).c_str(), c.caption, "24/03/15")});
    }
    EXPECT_TRUE(board.dialogs.messages.empty());
}

TEST(Leaderboard, NamelessRowsShowEmptyAndRanksKeepTheirNumbers)
{
    Board board;
    // Row 2 was entered with the name box cancelled; row 10 is the last.
    std::vector<std::string> rows(10, testing::blankrecord);
    rows[0] = recordof("Torvelin  ", 1200, "2024/03/15");
    rows[1] = recordof("          ", 700, "2024/03/16");
    rows[2] = recordof("Mira      ", 650, "2024/03/17");
    rows[9] = recordof("Last      ", -400, "2024/04/01");
    board.put(7, tableof(rows));
    board.choose(4);
    std::vector<Row> expected(10, emptyrow);
    expected[0] = shown(" 1", "Torvelin  ", " 1200", "7X7", "24/03/15");
    expected[2] = shown(" 3", "Mira      ", " 650", "7X7", "24/03/17");
    expected[9] = shown(" 10", "Last      ", "-400", "7X7", "24/04/01");
    expectrows(board, expected);
}

TEST(Leaderboard, SizeWithoutTableKeepsThePreviousRows)
{
    Board board;
    board.put(3, tableof({recordof("Torvelin  ", 321, "2024/03/15")}));
    board.choose(0);
    board.choose(2);
    ASSERT_EQ(board.dialogs.messages.size(), 1U);
    expectnotablebox(board.dialogs.messages[0]);
    EXPECT_EQ(board.window->chosentiles(), 24);
    expectrows(board, {shown(" 1", "Torvelin  ", " 321", "3X3", "24/03/15")});
}

TEST(Leaderboard, SizeWithoutTableFirstRemovesTheFrameOnly)
{
    Board board;
    board.choose(3);
    ASSERT_EQ(board.dialogs.messages.size(), 1U);
    expectnotablebox(board.dialogs.messages[0]);
    EXPECT_FALSE(board.frame()->isVisible());
    expectrows(board, {});
}

TEST(Leaderboard, DamagedFilesShowWhatTheyHold)
{
    const std::string full = tableof({recordof("Torvelin  ", 950, "2024/03/15"), recordof("Ann       ", 20, "2024/03/16")});
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Row> rows;
    };
    const Row torvelin = shown(" 1", "Torvelin  ", " 950", "3X3", "24/03/15");
    const Row ann = shown(" 2", "Ann       ", " 20", "3X3", "24/03/16");
    const std::vector<Case> cases{
        {"empty, as left by a game closed at the first name box", "", {}},
        {"row 2 cut inside its score", full.substr(0, 22 + 11),
         {torvelin, shown(" 2", "Ann       ", " 0", "3X3", "        ")}},
        {"row 1 cut inside its date", full.substr(0, 16), {shown(" 1", "Torvelin  ", " 950", "3X3", "24      ")}},
        {"longer than ten records", full + recordof("Extra     ", 5000, "2024/03/20"), {torvelin, ann}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.put(3, c.bytes);
        board.choose(0);
        expectrows(board, c.rows);
        EXPECT_TRUE(board.dialogs.messages.empty());
    }

    // Bytes that are no Big5 character still give a row with the rest of
    // the name.
    Board board;
    board.put(3, recordof("\xFF\xFF" "Bad     ", 7, "2024/03/15"));
    board.choose(0);
    EXPECT_EQ(board.row(0)[0], QStringLiteral(" 1"));
    EXPECT_TRUE(board.row(0)[1].endsWith(QStringLiteral("Bad     "))) << board.row(0)[1].toStdString();
}

TEST(Leaderboard, UnreadableFileIsReportedAndKeepsTheRows)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* reason;
        bool needspermissions;
    };
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }, "已有一個同名的資料夾",
         false},
#ifndef _WIN32
        // Windows keeps no pipes among a folder's files.
        {"a pipe in its place", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "這不是一般的檔案", false},
#endif
        {"no read permission",
         [](const fs::path& file) {
             putbytes(file, tableof({recordof("Hidden    ", 1, "2024/03/15")}));
             fs::permissions(file, fs::perms::none);
         },
         "沒有存取這個檔案的權限", true},
    };
    for (const Case& c : cases) {
        if (c.needspermissions && !testing::readpermissions()) continue;
        SCOPED_TRACE(c.what);
        const auto check = [&c] {
            Board board;
            board.put(4, tableof({recordof("Torvelin  ", 950, "2024/03/15")}));
            const fs::path file = board.dir / "userscore3";
            c.make(file);
            board.choose(1);
            board.choose(0);
            ASSERT_EQ(board.dialogs.messages.size(), 1U);
            const ShownBox& box = board.dialogs.messages[0];
            EXPECT_EQ(box.title, "高分榜");
            EXPECT_EQ(box.style, BoxStyle::Exclamation);
            EXPECT_EQ(box.text, std::string("無法讀取高分榜:") + c.reason + "。\n檔案:" + file.string());
            EXPECT_EQ(board.window->chosentiles(), 8);
            expectrows(board, {shown(" 1", "Torvelin  ", " 950", "4X4", "24/03/15")});
        };
        if (c.needspermissions) testing::unprivileged(check);
        else check();
    }
}

const QColor yellow{255, 255, 192};

// Where a label sits in its window's picture.
QRect placein(const QWidget* window, const QWidget* widget)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

TEST(LeaderboardLook, NamesReadWholeCentredWithoutTheirTrailingBlanks)
{
    // The widest names a file holds, and short ones padded with blanks, as
    // stored: five Chinese characters (陳大文小明), ten W, 李 and 王大明.
    struct Case { const char* what; std::string bytes; const char* shown; bool wide; };
    const Case cases[] = {
        {"five Chinese characters", "\xB3\xAF\xA4\x6A\xA4\xE5\xA4\x70\xA9\xFA", "陳大文小明     ", true},
        {"ten W", "WWWWWWWWWW", "WWWWWWWWWW", true},
        {"one Chinese character", "\xA7\xF5        ", "李         ", false},
        {"three Chinese characters", "\xA4\xFD\xA4\x6A\xA9\xFA    ", "王大明       ", false},
    };
    std::vector<std::string> rows;
    for (const Case& c : cases) rows.push_back(recordof(c.bytes, 100, "2024/03/15"));
    rows.push_back(recordof("      Mira", 100, "2024/03/15"));
    Board board;
    board.put(3, tableof(rows));
    board.choose(0);
    const QImage image = testing::picture(board.window.get());
    for (int r = 0; r < 4; ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.what);
        QLabel* label = board.cell("Names", r);
        // The text and what a screen reader reads stay the stored field.
        EXPECT_EQ(label->text().toStdString(), c.shown);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).toStdString(), c.shown);
        // Everything drawn between the rank and the score columns lies
        // inside the name's label, clear of its edges, and in its middle.
        const QRect place = placein(board.window.get(), label);
        // From the rank column's right edge, 492 twips, to the score's left, 2400.
        const QRect between(33, place.top(), 160 - 33, place.height());
        const QRect ink = testing::inkbounds(image, between, yellow);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.left(), place.left());
        EXPECT_LT(ink.right(), place.right());
        EXPECT_NEAR((ink.left() + ink.right()) / 2.0, (place.left() + place.right()) / 2.0, 1.5);
        // The widest names fill their label: no character left out.
        if (c.wide) {
            EXPECT_GT(ink.width(), place.width() * 85 / 100);
        }
    }
    // Blanks before a name still count: it sits right of the middle.
    const QRect place = placein(board.window.get(), board.cell("Names", 4));
    const QRect ink = testing::inkbounds(image, place, yellow);
    EXPECT_GT((ink.left() + ink.right()) / 2.0, place.center().x() + 4);
}

// The widths of the runs of columns with something drawn in them, left to
// right: one run a character, where characters do not touch.
std::vector<int> inkruns(const QImage& image, const QRect& area)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = area.left(); x <= area.right() + 1; ++x) {
        const bool drawn = x <= area.right() && !testing::inkbounds(image, {x, area.top(), 1, area.height()}, yellow).isEmpty();
        if (drawn) ++run;
        else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST(LeaderboardLook, AMinusIsAsShortAsADigit)
{
    Board board;
    board.put(3, tableof({recordof("Ann       ", -35, "2024/03/15"), recordof("Bob       ", -36, "2024/03/15"),
                        recordof("Cy        ", 35, "2024/03/15")}));
    board.choose(0);
    EXPECT_EQ(board.cell("score", 0)->text(), QStringLiteral("-35"));
    const QImage image = testing::picture(board.window.get());
    const auto runs = [&](int row) { return inkruns(image, placein(board.window.get(), board.cell("score", row))); };
    const std::vector<int> minus = runs(0);
    const std::vector<int> plain = runs(2);
    ASSERT_EQ(minus.size(), 3U);
    ASSERT_EQ(plain.size(), 2U);
    // "-", "3", "5" against " 3", "5": the minus no wider than the 3.
    EXPECT_LE(minus[0], plain[0] + 1);
    EXPECT_NEAR(minus[1], plain[0], 1);
}

TEST(LeaderboardLook, ButtonFacesAreFilledFlatWithTheirColours)
{
    Board board;
    struct Case { QPushButton* button; QColor face; };
    const Case cases[] = {{board.level(0), {255, 224, 192}}, {board.level(1), {128, 255, 128}},
                          {board.level(2), {192, 192, 255}}, {board.level(3), {192, 0, 192}},
                          {board.level(4), {192, 64, 0}},
                          {board.window->findChild<QPushButton*>(QStringLiteral("Command1")), {192, 192, 255}}};
    for (const Case& c : cases) {
        const QImage image = testing::picture(c.button);
        for (const QPoint point : {QPoint(4, c.button->height() / 2), QPoint(c.button->width() - 5, 4)})
            EXPECT_EQ(testing::rgbat(image, point), testing::rgb(c.face)) << c.button->text().toStdString();
    }
}

TEST(LeaderboardLook, InstructionFrameIsWholeAndFilledLikeTheWindow)
{
    Board board;
    const QImage image = testing::picture(board.window.get());
    const QRect frame = board.frame()->geometry();
    const QPoint middle = frame.center();
    // Its border shows on all four sides, over the label that reaches its
    // right edge too.
    for (const QPoint edge : {QPoint(middle.x(), frame.top()), QPoint(middle.x(), frame.bottom()),
                              QPoint(frame.left(), middle.y()), QPoint(frame.right(), middle.y())})
        EXPECT_NE(testing::rgbat(image, edge), "255,255,192") << edge.x() << "," << edge.y();
    // Inside, the frame and its label are the window's yellow.
    const auto* label = board.frame()->findChild<QLabel*>(QStringLiteral("Label2"));
    const QRect place = placein(board.window.get(), label);
    for (const QPoint inside : {frame.topLeft() + QPoint(4, 4), place.bottomRight() - QPoint(4, 4),
                                place.topRight() + QPoint(-4, 2)})
        EXPECT_EQ(testing::rgbat(image, inside), "255,255,192") << inside.x() << "," << inside.y();
    EXPECT_EQ(testing::rgbat(image, {2, 2}), "255,255,192");
}

// How thick the strokes drawn in `colour` are across: the mean length of
// the horizontal runs of pixels close to it.
double strokewidth(const QImage& image, const QRect& area, const QColor& colour)
{
    constexpr int close = 64;
    int runs = 0;
    int pixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inrun = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool stroke = testing::nearestdistance(image, {x, y, 1, 1}, colour) < close;
            if (stroke) ++pixels;
            if (stroke && !inrun) ++runs;
            inrun = stroke;
        }
    }
    return runs == 0 ? 0 : static_cast<double>(pixels) / runs;
}

TEST(LeaderboardLook, HeadersShowTheirColoursSizeWeightAndAlignment)
{
    Board board;
    const QImage image = testing::picture(board.window.get());
    // The headers are 16.2 points: a Chinese character is that many points
    // wide and a little less high, at 96 dots an inch.
    constexpr double em = 16.2 * 96 / 72;
    // Each header's label at top 720, height 372 twips: 48 and 25 pixels,
    // of which the banner above (744 twips, 50 pixels) takes the first two.
    struct Case { const char* caption; QRect place; QColor colour; bool bold; bool centred; };
    const Case cases[] = {
        {"名次", {0, 50, 49, 23}, {255, 0, 0}, false, false},      // 0, 732 twips
        {"姓名", {64, 50, 57, 23}, {192, 64, 0}, true, true},      // 960, 852
        {"得分", {168, 50, 49, 23}, Qt::black, false, true},       // 2520, 732
        {"盤面", {224, 50, 49, 23}, {0, 0, 255}, false, true},     // 3360, 732
        {"日期", {296, 50, 113, 23}, {255, 128, 255}, false, true},  // 4440, 1692
    };
    double boldest = 0;
    double thickestregular = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QRect& place = c.place;
        const QRect ink = testing::inkbounds(image, place, yellow);
        ASSERT_FALSE(ink.isEmpty());
        // In its colour, whole inside its label, two characters of the size.
        EXPECT_EQ(testing::nearestdistance(image, place, c.colour), 0);
        EXPECT_GT(ink.left(), place.left());
        EXPECT_LT(ink.right(), place.right());
        EXPECT_LT(ink.bottom(), place.bottom());
        EXPECT_GE(ink.width(), 1.6 * em);
        EXPECT_LE(ink.width(), 2 * em);
        EXPECT_GE(ink.height(), 0.8 * em);
        EXPECT_LE(ink.height(), em);
        const int leftgap = ink.left() - place.left();
        const int rightgap = place.right() - ink.right();
        if (c.centred) {
            EXPECT_LE(std::abs(leftgap - rightgap), 4) << leftgap << " and " << rightgap;
        } else {
            // Against the left edge; centred it would have as much room on the right.
            EXPECT_LE(leftgap, 3);
            EXPECT_GE(rightgap, leftgap + 3);
        }
        const double stroke = strokewidth(image, ink, c.colour);
        (c.bold ? boldest : thickestregular) = std::max(c.bold ? boldest : thickestregular, stroke);
    }
    // The bold name header's strokes are plainly thicker than any other's.
    EXPECT_GE(boldest, 1.4 * thickestregular) << boldest << " against " << thickestregular;
}

TEST(LeaderboardLook, RowsShowTheirColoursAndAlignment)
{
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) rows.push_back(recordof("Ann       ", static_cast<std::int16_t>(900 - r), "2024/03/15"));
    Board board;
    board.put(4, tableof(rows));
    board.choose(1);
    const QImage image = testing::picture(board.window.get());
    const QColor names[] = {{255, 0, 0}, {0, 0, 255}, {255, 0, 255}, {0, 128, 0}, {192, 0, 0},
                            {0, 0, 255}, {255, 128, 255}, {0, 192, 0}, {192, 0, 0}, {0, 0, 192}};
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        // Ranks and scores start with a blank, which moves them right by
        // half its width (5 or 6 pixels).
        struct Cell { const char* array; QColor colour; double shift; };
        for (const Cell cell : {Cell{"Label1", {128, 64, 0}, 5.5}, Cell{"Names", names[r], 0},
                                Cell{"score", Qt::black, 5.5}, Cell{"MapSize", {128, 128, 255}, 0},
                                Cell{"Times", Qt::black, 0}}) {
            const QRect place = placein(board.window.get(), board.cell(cell.array, r));
            const QRect ink = testing::inkbounds(image, place, yellow);
            // Drawn in its colour, centred, at the top of its row.
            EXPECT_LE(testing::nearestdistance(image, place, cell.colour), 16) << cell.array;
            EXPECT_NEAR((ink.left() + ink.right()) / 2.0, (place.left() + place.right()) / 2.0 + cell.shift, 1.5)
                << cell.array;
            EXPECT_LE(ink.top() - place.top(), 8) << cell.array;
        }
    }
}

TEST(Leaderboard, CloseUnloadsAndTheNextShowStartsAfresh)
{
    TempDir dir;
    FakeDialogs dialogs;
    putbytes(dir / "userscore3", tableof({recordof("Torvelin  ", 950, "2024/03/15")}));
    WindowRegistry windows;
    const auto make = [&] { return new LeaderboardWindow(dir.path(), dialogs); };
    const QString name = QStringLiteral("名次榜");

    QPointer<LeaderboardWindow> first = qobject_cast<LeaderboardWindow*>(windows.show(name, make));
    ASSERT_TRUE(first);
    QTest::mouseClick(first->levelbutton(0), Qt::LeftButton);
    ASSERT_EQ(first->cell(Column::name, 0)->text(), QStringLiteral("Torvelin  "));
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(windows.isloaded(name));

    auto* again = qobject_cast<LeaderboardWindow*>(windows.show(name, make));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->instructionframe()->isVisible());
    for (std::size_t c = 0; c < columncount; ++c)
        for (int r = 0; r < 10; ++r) EXPECT_TRUE(again->cell(static_cast<Column>(c), r)->text().isEmpty());
}

// An installed game: the leaderboard reads the table a save would read, the
// player's own, or the one beside the program while they have none.
TEST(Leaderboard, ReadsThePlayersTableOrTheOneBesideTheProgram)
{
    TempDir program;
    TempDir own;
    FakeDialogs dialogs;
    LeaderboardWindow window(TableFolders(own.path(), program.path()), dialogs);
    window.show();
    const auto namein = [&window](int row) { return window.cell(Column::name, row)->text().toStdString(); };

    putbytes(program / "userscore3", tableof({recordof("Old       ", 900, "2023/01/02")}));
    QTest::mouseClick(window.levelbutton(0), Qt::LeftButton);
    EXPECT_EQ(namein(0), "Old       ");

    putbytes(own / "userscore3", tableof({recordof("Mine      ", 500, "2024/03/05")}));
    QTest::mouseClick(window.levelbutton(0), Qt::LeftButton);
    EXPECT_EQ(namein(0), "Mine      ");

    // A size with no table in either place.
    QTest::mouseClick(window.levelbutton(1), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    expectnotablebox(dialogs.messages[0]);

    // One beside the program that cannot be read is none of the player's:
    // the same box, not a failure they could do nothing about.
    std::filesystem::create_directory(program / "userscore5");
    QTest::mouseClick(window.levelbutton(2), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2U);
    expectnotablebox(dialogs.messages[1]);
}

} // namespace
} // namespace tessaro
