// What a screen reader gets from the real windows, headless: the spoken
// notifications as assistive technology receives them, the board and the
// leaderboard as tables, and Enter and F10 pressed as real keys.
#include "core/sizes.h"
#include "scores/record.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/scriptedrandom.h"
#include "tests/support/shownboard.h"
#include "tests/support/tempdir.h"
#include "runtime/random.h"
#include "ui/access/announcer.h"
#include "ui/board/boardwindow.h"
#include "ui/help/helpwindow.h"
#include "ui/leaderboard/leaderboardwindow.h"
#ifdef _WIN32
#include "tests/support/fakeuia.h"
#endif

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tessaro {
namespace {

using testing::Shown;

}  // namespace
}  // namespace tessaro

// Lists of texts print as the texts, in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& words, std::ostream* out) { *out << '"' << words.join("\" \"").toStdString() << '"'; }
QT_END_NAMESPACE

namespace tessaro {
namespace {

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// What a screen reader hears from a window: the notifications its
// announcer makes appear, each by the name its interface gives it then.
// (Offscreen there is no bridge to take Qt's events; Orca's own test
// listens to the real ones.)
struct Listener {
    explicit Listener(const Announcer& announcer)
    {
        QObject::connect(&announcer, &Announcer::announced, &announcer, [this, &announcer](const QString& words) {
            QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(const_cast<Announcer*>(&announcer));
            EXPECT_EQ(notification->role(), QAccessible::Notification);
            EXPECT_FALSE(notification->state().invisible) << "a screen reader reads only what is shown";
            EXPECT_FALSE(announcer.isVisible()) << "nothing of it is drawn";
            EXPECT_EQ(notification->text(QAccessible::Name), words);
            heard << notification->text(QAccessible::Name);
        });
    }
    // What was heard since the last call.
    QStringList take() { return std::exchange(heard, {}); }
    QStringList heard;
};

// Every interface below `node`, depth first.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& into)
{
    into.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i)) collect(child, into);
}

std::vector<QAccessibleInterface*> tree(QWidget* window)
{
    std::vector<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(window), all);
    return all;
}

QAccessibleInterface* tablenamed(QWidget* window, const QString& name)
{
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* node : tree(window)) {
        if (node->role() != QAccessible::Table || node->text(QAccessible::Name) != name) continue;
        EXPECT_EQ(found, nullptr) << "two tables named " << name.toStdString();
        found = node;
    }
    return found;
}

// The cells' names row by row, through the table interface.
std::vector<QStringList> cellnames(QAccessibleInterface* table)
{
    QAccessibleTableInterface* grid = table->tableInterface();
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) row << grid->cellAt(r, c)->text(QAccessible::Name);
        rows.push_back(row);
    }
    return rows;
}


// A key as the window system delivers it: to the window, which hands it to
// its focus widget.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Focus as the player gives it, in the active window.
void focus(QWidget& window, QWidget* widget)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), widget);
}

// One game on the ordered 3×3 deal, step by step: what each action says,
// heard with the keyboard focus on 開始/重玩 throughout, where it stays.
TEST(Announcements, EveryActionOnTheBoardIsHeard)
{
    Shown w(8);
    Listener listener(w.board.announcer());
    focus(w.board, w.board.startbutton());
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList heard;
    };
    const auto key = [&w](Qt::Key k) { return [&w, k] { press(w.board, k); }; };
    const Step steps[] = {
        {"an arrow before the start", key(Qt::Key_Up), {QStringLiteral("不能移動")}},
        {"the board before the start", key(Qt::Key_F7), {QStringLiteral("第1列 1 2 3；第2列 4 5 6；第3列 7 8 空格")}},
        {"start", key(Qt::Key_Space), {QStringLiteral("開始，空格在第3列第3欄；第1列 1 2 3；第2列 4 5 6；第3列 7 8 空格")}},
        {"an arrow with nothing that way", key(Qt::Key_Up), {QStringLiteral("不能移動")}},
        {"a slide down", key(Qt::Key_Down), {QStringLiteral("6，空格在第2列第3欄，1次")}},
        {"the blank's row and column", key(Qt::Key_F8), {QStringLiteral("空格在第2列第3欄；第2列 4 5 空格；第3欄 3 空格 6")}},
        {"the counters", key(Qt::Key_F6), {QStringLiteral("移動次數:1次，經過時間:0:0")}},
        {"a click on a tile that cannot move", [&w] { click(w.board.tile(0)); }, {QStringLiteral("不能移動")}},
        {"a click on the blank", [&w] { click(w.board.tile(5)); }, {QStringLiteral("不能移動")}},
        {"pause", [&w] { click(w.board.pausebutton()); }, {QStringLiteral("暫停")}},
        {"an arrow while paused", key(Qt::Key_Up), {QStringLiteral("不能移動")}},
        {"the board while paused", key(Qt::Key_F7), {QStringLiteral("第1列 1 2 3；第2列 4 5 空格；第3列 7 8 6")}},
        {"resume", [&w] { click(w.board.pausebutton()); }, {QStringLiteral("繼續")}},
        {"the winning slide", key(Qt::Key_Up), {QStringLiteral("6，空格在第3列第3欄，2次，完成")}},
        {"pause after the win does nothing", [&w] { click(w.board.pausebutton()); }, {}},
        {"the board after the win", key(Qt::Key_F8), {QStringLiteral("空格在第3列第3欄；第3列 7 8 空格；第3欄 3 6 空格")}},
    };
    for (const Step& step : steps) {
        step.act();
        w.board.startbutton()->setFocus();
        EXPECT_EQ(listener.take(), step.heard) << step.what;
    }
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("2次")) << "the labels show what they always did";
}

#ifdef _WIN32
// Qt's bridge on Windows carries no notifications: the same words go to
// UI Automation as a notification of the board's own window.
TEST(Announcements, WindowsScreenReadersAreHandedTheSameWords)
{
    testing::FakeUia uia;
    Shown w(8);
    Listener listener(w.board.announcer());
    focus(w.board, w.board.startbutton());
    press(w.board, Qt::Key_Space);
    press(w.board, Qt::Key_Up);
    press(w.board, Qt::Key_Down);
    press(w.board, Qt::Key_F7);
    press(w.board, Qt::Key_F8);
    EXPECT_EQ(listener.take(),
              QStringList({QStringLiteral("開始，空格在第3列第3欄；第1列 1 2 3；第2列 4 5 6；第3列 7 8 空格"),
                           QStringLiteral("不能移動"), QStringLiteral("6，空格在第2列第3欄，1次"),
                           QStringLiteral("第1列 1 2 3；第2列 4 5 空格；第3列 7 8 6"),
                           QStringLiteral("空格在第2列第3欄；第2列 4 5 空格；第3欄 3 空格 6")}));
    const std::u16string handed[] = {u"開始，空格在第3列第3欄；第1列 1 2 3；第2列 4 5 6；第3列 7 8 空格", u"不能移動",
                                     u"6，空格在第2列第3欄，1次", u"第1列 1 2 3；第2列 4 5 空格；第3列 7 8 6",
                                     u"空格在第2列第3欄；第2列 4 5 空格；第3欄 3 空格 6"};
    ASSERT_EQ(uia.said.size(), std::size(handed));
    for (std::size_t i = 0; i < uia.said.size(); ++i) {
        EXPECT_EQ(uia.said[i].words, handed[i]);
        EXPECT_EQ(uia.said[i].window, static_cast<std::uintptr_t>(w.board.winId()));
    }
}

#endif
// The move counter and the clock are named with their captions; what they
// show stays the bare count and clock.
TEST(Announcements, CountersAreNamedWithTheirCaptions)
{
    Shown w(8);
    click(w.board.startbutton());
    click(w.board.tile(7));
    for (int i = 0; i < 61; ++i) w.board.tick();
    const auto name = [](QLabel* label) { return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name); };
    EXPECT_EQ(name(w.board.movelabel()), QStringLiteral("移動次數:1次"));
    EXPECT_EQ(name(w.board.timelabel()), QStringLiteral("經過時間:1:1"));
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次"));
    EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("1:1"));
}

// The board as the player sees it on the tiles' faces, read out the game's
// way: each row named, a space before each cell, the blank read as 空格.
QString shownrows(const BoardWindow& board)
{
    const int side = sideof(board.tiles());
    QStringList rows;
    for (int r = 0; r < side; ++r) {
        QString row = QStringLiteral("第%1列").arg(r + 1);
        for (int c = 0; c < side; ++c) {
            const QString face = board.tile(r * side + c)->text();
            row += QLatin1Char(' ') + (face.isEmpty() ? QStringLiteral("空格") : face);
        }
        rows << row;
    }
    return rows.join(QStringLiteral("；"));
}

QStringList faces(const BoardWindow& board)
{
    QStringList all;
    for (int i = 0; i <= board.tiles(); ++i) all << board.tile(i)->text();
    return all;
}

// A real deal is heard as it is shown, on every size: F7 before the start,
// the first start, which plays the board shown, and a later start, which
// deals a new one.
TEST(BoardSpeech, EveryDealIsHeardAsItIsShown)
{
    for (const int tiles : tilecounts) {
        GameState shared;
        SeededRandom random(static_cast<std::uint64_t>(tiles));
        BoardWindow board(layoutfor(tiles), shared, random);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        Listener listener(board.announcer());
        const int side = sideof(tiles);
        const QString corner = QStringLiteral("空格在第%1列第%1欄；").arg(side);

        press(board, Qt::Key_F7);
        EXPECT_EQ(listener.take(), QStringList{shownrows(board)}) << tiles;
        const QStringList dealt = faces(board);
        click(board.startbutton());
        EXPECT_EQ(faces(board), dealt) << tiles << ": the first start plays the board shown";
        EXPECT_EQ(listener.take(), QStringList{QStringLiteral("開始，") + corner + shownrows(board)}) << tiles;

        click(board.startbutton());
        EXPECT_NE(faces(board), dealt) << tiles << ": a later start deals anew";
        EXPECT_EQ(listener.take(), QStringList{QStringLiteral("開始，") + corner + shownrows(board)}) << tiles;
    }
}

// F8 reads the blank's row, then its column from the top, as they stand.
TEST(BoardSpeech, F8ReadsTheBlanksRowAndColumn)
{
    Shown w(24);
    Listener listener(w.board.announcer());
    click(w.board.startbutton());
    click(w.board.tile(23));  // tile 24 slides right: the blank is in row 5, column 4
    click(w.board.tile(18));  // tile 19 comes down: the blank is in row 4, column 4
    listener.take();
    press(w.board, Qt::Key_F8);
    EXPECT_EQ(listener.take(), QStringList{QStringLiteral("空格在第4列第4欄；第4列 16 17 18 空格 20；第4欄 4 9 14 空格 19")});
}

// Each tile tells where it lies, after its number, on every size.
TEST(BoardSpeech, EveryTileSaysItsRowAndColumn)
{
    for (const int tiles : tilecounts) {
        Shown w(tiles);
        const int side = sideof(tiles);
        for (const int index : {0, side - 1, side, tiles - side + 1, tiles}) {
            QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(w.board.tile(index));
            EXPECT_EQ(tile->text(QAccessible::Description),
                      QStringLiteral("第%1列第%2欄").arg(index / side + 1).arg(index % side + 1))
                << tiles << " tile " << index;
        }
        QAccessibleInterface* blank = QAccessible::queryAccessibleInterface(w.board.tile(tiles));
        EXPECT_EQ(blank->text(QAccessible::Name), QStringLiteral("空格")) << tiles;
        EXPECT_TRUE(w.board.tile(tiles)->text().isEmpty()) << tiles << ": the blank shows nothing";
    }
}

// A start, a pause and the win change every tile at once; screen readers
// hear the game's words instead of one event a tile (tests/a11y counts
// them on the real bus), and meet the tiles again as new objects, which
// they read afresh, not from what they kept of the old ones.
TEST(BoardSpeech, AfterAWholeBoardChangeTheTilesAreNewToScreenReaders)
{
    for (const int tiles : {8, 48}) {
        Shown w(tiles);
        const auto id = [&w](int index) {
            return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w.board.tile(index)));
        };
        const auto tile = [&w](int index) { return QAccessible::queryAccessibleInterface(w.board.tile(index)); };

        const QAccessible::Id dealt = id(0);
        EXPECT_TRUE(tile(0)->state().disabled) << tiles;
        click(w.board.startbutton());
        EXPECT_NE(id(0), dealt) << tiles << ": start";
        EXPECT_FALSE(tile(0)->state().disabled) << tiles;

        // A slide changes two tiles, which stay the objects they were.
        const QAccessible::Id running = id(tiles);
        click(w.board.tile(tiles - 1));
        EXPECT_EQ(id(tiles), running) << tiles << ": slide";
        EXPECT_EQ(tile(tiles)->text(QAccessible::Name), QString::number(tiles)) << tiles;
        EXPECT_EQ(tile(tiles - 1)->text(QAccessible::Name), QStringLiteral("空格")) << tiles;

        click(w.board.pausebutton());
        EXPECT_NE(id(tiles), running) << tiles << ": pause";
        EXPECT_TRUE(tile(tiles)->state().disabled) << tiles;
        const QAccessible::Id paused = id(tiles);
        click(w.board.pausebutton());
        EXPECT_NE(id(tiles), paused) << tiles << ": resume";

        const QAccessible::Id resumed = id(tiles);
        click(w.board.tile(tiles));  // the winning slide
        EXPECT_NE(id(tiles), resumed) << tiles << ": win";
        EXPECT_TRUE(tile(tiles)->state().disabled) << tiles;
        EXPECT_EQ(tile(tiles - 1)->text(QAccessible::Name), QString::number(tiles)) << tiles;
        EXPECT_EQ(tile(tiles)->text(QAccessible::Name), QStringLiteral("空格")) << tiles;
    }
}

// A tile that takes no click offers no press either: before the start,
// while paused and after the win, a screen reader finds no press on it.
TEST(BoardSpeech, ADisabledTileOffersNoPress)
{
    Shown w(8);
    const auto presses = [&w](int index) {
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(w.board.tile(index))->actionInterface();
        return actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    };
    EXPECT_FALSE(presses(7)) << "before the start";
    click(w.board.startbutton());
    EXPECT_TRUE(presses(7)) << "while running";
    click(w.board.pausebutton());
    EXPECT_FALSE(presses(7)) << "while paused";
    // A press asked for all the same does nothing.
    QAccessible::queryAccessibleInterface(w.board.tile(7))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTest::qWait(200);
    EXPECT_EQ(w.board.tile(7)->text(), QStringLiteral("8"));
    EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("0次"));
    click(w.board.pausebutton());
    click(w.board.tile(7));
    click(w.board.tile(8));
    EXPECT_FALSE(presses(7)) << "after the win";
}

// After a win the focus is on 開始/重玩, whatever held it: the boxes give
// it back there, and the button says what became of the score until the
// next start.
TEST(BoardSpeech, AfterAWinTheFocusIsOnStartWithTheScoresFate)
{
    for (const bool ontile : {false, true}) {
        Shown w(8);
        focus(w.board, w.board.startbutton());
        press(w.board, Qt::Key_Space);
        press(w.board, Qt::Key_Down);
        focus(w.board, ontile ? w.board.tile(8) : w.board.pausebutton());
        if (ontile) press(w.board, Qt::Key_Space);  // the tile below the blank slides back up
        else press(w.board, Qt::Key_Up);
        EXPECT_EQ(w.board.game().phase(), Phase::solved) << ontile;
        EXPECT_EQ(QApplication::focusWidget(), w.board.startbutton()) << (ontile ? "from a tile" : "from 暫停");

        w.board.scoresettled(QStringLiteral("第3名，已存入高分榜"));
        QAccessibleInterface* start = QAccessible::queryAccessibleInterface(w.board.startbutton());
        EXPECT_EQ(start->text(QAccessible::Name), QStringLiteral("開始/重玩"));
        EXPECT_EQ(start->text(QAccessible::Description), QStringLiteral("第3名，已存入高分榜"));
        press(w.board, Qt::Key_Space);
        EXPECT_EQ(start->text(QAccessible::Description), QString()) << "a new game";
    }
}

// The board is a table of its tiles as they stand, in every size; the tiles
// sit in it alone, each once, still buttons that can be pressed.
TEST(BoardTable, HoldsTheTilesAsTheyStand)
{
    for (const int tiles : tilecounts) {
        Shown w(tiles);
        const int side = sideof(tiles);
        click(w.board.startbutton());
        click(w.board.tile(tiles - 1));         // the last tile slides right
        click(w.board.tile(tiles - 1 - side));  // the one above the new blank comes down
        QAccessibleInterface* table = tablenamed(&w.board, QStringLiteral("盤面"));
        ASSERT_NE(table, nullptr) << tiles;
        QAccessibleTableInterface* grid = table->tableInterface();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), side);
        EXPECT_EQ(grid->columnCount(), side);
        const std::vector<QStringList> rows = cellnames(table);
        for (int i = 0; i <= tiles; ++i) {
            const QString shown = w.board.tile(i)->text();
            EXPECT_EQ(rows[static_cast<std::size_t>(i / side)][i % side], shown.isEmpty() ? QStringLiteral("空格") : shown)
                << tiles << " cell " << i;
        }
        EXPECT_EQ(rows[static_cast<std::size_t>(side - 2)][side - 2], QStringLiteral("空格")) << tiles;

        QAccessibleInterface* cell = grid->cellAt(1, side - 1);
        EXPECT_EQ(cell->role(), QAccessible::Button);
        EXPECT_EQ(cell->parent(), table);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), side - 1);
        int seen = 0;
        for (QAccessibleInterface* node : tree(&w.board))
            if (node->object() == w.board.tile(0)) ++seen;
        EXPECT_EQ(seen, 1) << tiles << ": a tile shows up once, in the table";

        // A screen reader's press moves the tile below the blank back up.
        const QString below = w.board.tile(tiles - 1)->text();
        QAccessibleInterface* under = grid->cellAt(side - 1, side - 2);
        ASSERT_TRUE(under->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        under->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(w.board.movelabel()->text(), QStringLiteral("3次"));
        EXPECT_EQ(cellnames(table)[static_cast<std::size_t>(side - 2)][side - 2], below) << tiles;
    }
}

// The leaderboard is a table of ten rows under its five headers; a shown
// size is read out, its empty rows left out, and empty to the table too.
TEST(LeaderboardTable, ReadsTheShownRowsUnderTheirHeaders)
{
    testing::TempDir dir;
    testing::FakeDialogs dialogs;
    std::string bytes;
    const auto record = [](std::string_view name, std::int16_t score, std::string_view date) {
        const auto bits = static_cast<std::uint16_t>(score);
        std::string row(name);
        row += static_cast<char>(bits & 0xFFU);
        row += static_cast<char>(bits >> 8U);
        return row + std::string(date);
    };
    bytes += record("Torvelin  ", 950, "2024/03/15");
    bytes += record("          ", 700, "2024/03/16");  // entered with no name
    bytes += record("Mira      ", -35, "2024/03/17");
    for (int i = 3; i < 10; ++i) bytes += record("          ", 0, "          ");
    testing::putbytes(dir.path() / "userscore3", bytes);

    LeaderboardWindow scores(TableFolders(dir.path()), dialogs);
    scores.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scores));
    Listener listener(scores.announcer());
    click(scores.levelbutton(0));
    EXPECT_EQ(listener.take(), QStringList{QStringLiteral("3X3，2人上榜：第1名 Torvelin 950分 24/03/15，"
                                                          "第3名 Mira -35分 24/03/17")});

    QAccessibleInterface* table = tablenamed(&scores, QStringLiteral("名次榜"));
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* grid = table->tableInterface();
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->columnCount(), 5);
    const QStringList headers{QStringLiteral("名次"), QStringLiteral("姓名"), QStringLiteral("得分"),
                              QStringLiteral("盤面"), QStringLiteral("日期")};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid->columnDescription(c), headers[c]);
        const auto header = grid->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(header.size(), 1);
        EXPECT_EQ(header.first()->text(QAccessible::Name), headers[c]);
        EXPECT_EQ(header.first()->role(), QAccessible::ColumnHeader);
    }
    const std::vector<QStringList> rows = cellnames(table);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral(" 1"), QStringLiteral("Torvelin  "), QStringLiteral(" 950"),
                                    QStringLiteral("3X3"), QStringLiteral("24/03/15")}));
    EXPECT_EQ(rows[1], QStringList(5, QString()));
    EXPECT_EQ(rows[2][1], QStringLiteral("Mira      "));
    EXPECT_EQ(rows[9], QStringList(5, QString()));

    // A size with no table says so in its box; the rows stay, unread.
    click(scores.levelbutton(1));
    EXPECT_EQ(listener.take(), QStringList());
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_NE(dialogs.messages[0].text.find("尚未開張"), std::string::npos);
}

TEST(LeaderboardTable, ATableWithNoNamedRowSaysNoOneIsOnIt)
{
    testing::TempDir dir;
    testing::FakeDialogs dialogs;
    std::string bytes;
    for (int i = 0; i < 10; ++i) bytes += std::string(10, ' ') + std::string("\x2a\x00", 2) + std::string(10, ' ');
    testing::putbytes(dir.path() / "userscore5", bytes);
    LeaderboardWindow scores(TableFolders(dir.path()), dialogs);
    scores.show();
    Listener listener(scores.announcer());
    click(scores.levelbutton(2));
    EXPECT_EQ(listener.take(), QStringList{QStringLiteral("5X5，無人上榜")});
}

// The help window's rules are the description of its one focused button,
// word for word, so a screen reader reads them as the window opens; the
// keys of play by ear follow them, heard and never shown.
TEST(HelpAccess, TheRulesAndTheKeysComeWithTheFocusedButton)
{
    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(help.closebutton());
    const QString heard = close->text(QAccessible::Description);
    QStringList shown;
    for (QLabel* label : help.findChildren<QLabel*>()) shown << label->text();
    ASSERT_EQ(shown.size(), 3);
    const QStringList lines = heard.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3), shown) << "the rules as they are shown";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("遊戲有3X3,4X4,5X5,6X6,7X7等五種盤面")));
    EXPECT_EQ(lines[2], QStringLiteral("祝您順利拼排成功"));
    EXPECT_EQ(lines[3], QStringLiteral("鍵盤：方向鍵把空格旁的方塊朝箭頭的方向推進空格，F1到F5切換盤面，"
                                       "F6讀出移動次數和經過時間，F7讀出整個盤面，F8讀出空格所在的列和欄"));
    for (const QString& text : shown) EXPECT_FALSE(text.contains(QStringLiteral("F7"))) << "the keys are not shown";
}

// Enter, the keypad's Enter and Space each press the focused button once.
TEST(GameKeys, EnterPressesTheFocusedButtonAsSpaceDoes)
{
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Key& k : keys) {
        Shown w(8);
        focus(w.board, w.board.startbutton());
        press(w.board, k.key, k.modifiers);
        EXPECT_TRUE(w.board.tile(0)->isEnabled()) << k.name << " on 開始/重玩 starts the game";
        EXPECT_EQ(w.board.timelabel()->text(), QStringLiteral("0:0")) << k.name;

        focus(w.board, w.board.pausebutton());
        press(w.board, k.key, k.modifiers);
        EXPECT_EQ(w.board.pausebutton()->text(), QStringLiteral("繼續")) << k.name << " on 暫停 pauses";
        EXPECT_FALSE(w.board.tile(0)->isEnabled()) << k.name;
        press(w.board, k.key, k.modifiers);
        EXPECT_EQ(w.board.pausebutton()->text(), QStringLiteral("暫停")) << k.name << " again resumes";

        // The ordered deal: tile 8 beside the blank slides into it.
        focus(w.board, w.board.tile(7));
        press(w.board, k.key, k.modifiers);
        EXPECT_EQ(w.board.tile(8)->text(), QStringLiteral("8")) << k.name << " on a tile slides it";
        EXPECT_EQ(w.board.movelabel()->text(), QStringLiteral("1次")) << k.name;
    }
}

TEST(GameKeys, EnterWithAModifierOrHeldDownPressesNothing)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Shown w(8);
        focus(w.board, w.board.startbutton());
        press(w.board, Qt::Key_Return, modifier);
        EXPECT_FALSE(w.board.tile(0)->isEnabled()) << "modifier " << modifier;
    }
    Shown w(8);
    focus(w.board, w.board.startbutton());
    QTest::sendKeyEvent(QTest::Press, w.board.windowHandle(), Qt::Key_Return, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, w.board.windowHandle(), Qt::Key_Return, QString(), Qt::NoModifier);
    EXPECT_TRUE(w.board.tile(0)->isEnabled());
}

// The leaderboard's size buttons and the help window's close button.
TEST(GameKeys, EnterPressesButtonsInTheSideWindows)
{
    testing::TempDir dir;
    testing::FakeDialogs dialogs;
    LeaderboardWindow scores(TableFolders(dir.path()), dialogs);
    scores.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scores));
    focus(scores, scores.levelbutton(2));
    press(scores, Qt::Key_Return);
    EXPECT_EQ(scores.chosentiles(), 24);
    ASSERT_EQ(dialogs.messages.size(), 1U) << "no 5X5 table: its box";

    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    focus(help, help.closebutton());
    press(help, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(help.isVisible()) << "keypad Enter on 關閉 closes help";
}

// F10 lights the first menu as Alt does, without opening it; F10 or Escape
// again leaves the bar, and the focus goes back where it was.
TEST(GameKeys, F10OpensTheMenuBarAsAltDoes)
{
    for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
        Shown w(8);
        QMenuBar* bar = w.board.menuBar();
        focus(w.board, w.board.startbutton());
        press(w.board, key);
        ASSERT_NE(bar->activeAction(), nullptr) << "key " << key;
        EXPECT_EQ(bar->activeAction(), bar->actions().first()) << "key " << key;
        EXPECT_EQ(QApplication::focusWidget(), bar) << "key " << key;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "key " << key << " opens no menu yet";
        press(w.board, Qt::Key_Right);
        EXPECT_EQ(bar->activeAction(), bar->actions().at(1)) << "key " << key << ", then Right";
        press(w.board, key);
        EXPECT_EQ(bar->activeAction(), nullptr) << "key " << key << " twice";
        EXPECT_EQ(QApplication::focusWidget(), w.board.startbutton()) << "key " << key << " twice";
    }
}

} // namespace
} // namespace tessaro
