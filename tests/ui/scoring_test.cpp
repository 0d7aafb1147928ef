// A won game on the real 3×3 window: the verdict box, the name box and the
// table that lands on disk.
#include "tests/support/fakedialogs.h"
#include "tests/support/scriptedrandom.h"
#include "tests/support/tempdir.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace tessaro {
namespace {

using namespace std::string_literals;

// Wins games on the 3×3 window and checks the verdict box, the name box and the score file byte by
// byte. Win sets up the game with scripted answers and an ordered deal, and play runs one game to
// its end, so the score depends only on the seconds passed in. The expected file is ten records of
// 22 bytes: name, score and date.
const std::string spaces10(10, ' ');
// The s suffix keeps the two zero bytes of the score; a plain literal would end at the first. That
// makes 10 + 2 + 10 = 22 bytes.
const std::string blankrecord = spaces10 + "\x00\x00"s + spaces10;

struct Win {
    Win() : game({dialogs, clock, random, folder.path()}) { game.start(); }

    // Plays the ordered deal to the end: tile 8 slides out and back.
    void play(int seconds)
    {
        BoardWindow* board = game.board(8);
        QTest::mouseClick(board->startbutton(), Qt::LeftButton);
        for (int second = 0; second < seconds; ++second) board->tick();
        // Indexes count from 0, so tile 8 lies at index 7 beside the gap at index 8. The second
        // click brings it back, which makes two moves.
        QTest::mouseClick(board->tile(7), Qt::LeftButton);
        QTest::mouseClick(board->tile(8), Qt::LeftButton);
    }

    testing::TempDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2026, 12, 22}};
    testing::OrderedDeals random{8};
    Game game;
};

TEST(WonGame, ShowsTheVerdictAndStartsTheTable)
{
    Win win;
    win.dialogs.answers = {"Torvelin"};
    win.play(12);

    ASSERT_EQ(win.dialogs.messages.size(), 1U);
    // 10 × (180 − 12) − 2 = 1678, the 2 being the moves.
    EXPECT_EQ(win.dialogs.messages[0].text, " 耶!! 您太好了!棒極了喔! 花了 12 秒就完成了!!  您獲得: 1678分");
    EXPECT_EQ(win.dialogs.messages[0].title, "完成");
    EXPECT_EQ(win.dialogs.messages[0].style, BoxStyle::Exclamation);
    ASSERT_EQ(win.dialogs.inputs.size(), 1U);
    EXPECT_EQ(win.dialogs.inputs[0].text, "您是第一位玩家\n\r請輸入您的姓名後按確定");
    EXPECT_EQ(win.dialogs.inputs[0].title, "高分榜");
    EXPECT_EQ(win.dialogs.inputs[0].preset, "Torvelin");

    // The name is padded to ten bytes and the score has its low byte first. The literal is split
    // because a hex escape would swallow the digits of the year.
    std::string table = "Torvelin  \x8E\x06" "2026/12/22";  // 1678 = 0x068E
    for (int row = 2; row <= 10; ++row) table += blankrecord;
    EXPECT_EQ(testing::getbytes(win.folder / "userscore3"), table);
    EXPECT_EQ(win.game.state().movecount, 0);
    EXPECT_TRUE(win.game.state().redeal);
}

TEST(WonGame, ABetterSecondGameGoesAboveTheFirst)
{
    Win win;
    win.dialogs.answers = {"Ann", "許功蓋"};
    win.play(75);  // 10 × (180 − 75) − 2 = 1048
    win.play(5);   // 10 × (180 − 5) − 2 = 1748

    ASSERT_EQ(win.dialogs.messages.size(), 2U);
    EXPECT_EQ(win.dialogs.messages[0].text, " 啊! 您要繼續加油喔! 花了 1 分 15 秒才完成了!! 您獲得: 1048分");
    EXPECT_EQ(win.dialogs.messages[0].style, BoxStyle::Information);
    ASSERT_EQ(win.dialogs.inputs.size(), 2U);
    EXPECT_EQ(win.dialogs.inputs[1].text, "恭喜您!\n\r您可以名列智高手快排行榜前10名\n\r請輸入您的姓名後按確定");

    // The three characters take two bytes each, so four spaces fill the name to ten. The better
    // score comes first although it was played second.
    std::string table = "\xB3\x5C\xA5\x5C\xBB\x5C    \xD4\x06" "2026/12/22"  // 1748 = 0x06D4
                        "Ann       \x18\x04" "2026/12/22";                    // 1048 = 0x0418
    for (int row = 3; row <= 10; ++row) table += blankrecord;
    EXPECT_EQ(testing::getbytes(win.folder / "userscore3"), table);
    EXPECT_FALSE(std::filesystem::exists(win.folder / "temp.txt"));
}

TEST(WonGame, ATableThatCannotBeWrittenIsReported)
{
    Win win;
    // A directory under the table's name keeps the game from writing a file there.
    std::filesystem::create_directory(win.folder / "userscore3");
    win.play(12);
    ASSERT_EQ(win.dialogs.messages.size(), 2U);
    EXPECT_EQ(win.dialogs.messages[1].title, "高分榜");
    // Searching back from position 0 tests the prefix only, so the rest of the message is left
    // open.
    EXPECT_EQ(win.dialogs.messages[1].text.rfind("無法儲存分數:", 0), 0U);
    // The failure is reported instead of asking for a name.
    EXPECT_TRUE(win.dialogs.inputs.empty());
}

// What a screen reader hears of the start button, where the focus is once
// the boxes have closed.
QString startheard(Win& win)
{
    return QAccessible::queryAccessibleInterface(win.game.board(8)->startbutton())->text(QAccessible::Description);
}

// Back on the board after the boxes, a screen reader hears with 開始/重玩
// where the row went, that it went nowhere, or why it could not be saved.
TEST(WonGame, TheStartButtonTellsWhatBecameOfTheScore)
{
    Win entered;
    entered.dialogs.answers = {"Ann", "Bo"};
    entered.play(75);  // 1048: the first row of a new table
    EXPECT_EQ(startheard(entered), QStringLiteral("第1名，已存入高分榜"));
    entered.play(100);  // 798: below the first
    EXPECT_EQ(startheard(entered), QStringLiteral("第2名，已存入高分榜"));
    QTest::mouseClick(entered.game.board(8)->startbutton(), Qt::LeftButton);
    EXPECT_EQ(startheard(entered), QString()) << "a new game";

    Win full;
    std::string table;
    for (int row = 1; row <= 10; ++row) table += "Mira      (#" "2026/12/01";  // 9000 = 0x2328
    testing::putbytes(full.folder / "userscore3", table);
    full.play(12);
    EXPECT_TRUE(full.dialogs.inputs.empty());
    EXPECT_EQ(startheard(full), QStringLiteral("未進入前10名"));

    Win failed;
    std::filesystem::create_directory(failed.folder / "userscore3");
    failed.play(12);
    ASSERT_EQ(failed.dialogs.messages.size(), 2U);
    EXPECT_EQ(startheard(failed), QString::fromStdString(failed.dialogs.messages[1].text)) << "the box's own reason";
}

} // namespace
} // namespace tessaro
