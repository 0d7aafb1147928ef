// What a screen reader gets from the real windows, headless: the spoken
// notifications as assistive technology receives them, the board and the
// leaderboard as tables, and Enter and F10 pressed as real keys.
#include "core/sizes.h"
#include "scores/record.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/scriptedrandom.h"
#include "tests/support/shownboard.h"
#include "tests/support/tempdir.h"
#include "ui/board/boardwindow.h"
#include "ui/help/helpwindow.h"
#include "ui/leaderboard/leaderboardwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {

using testing::Shown;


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
