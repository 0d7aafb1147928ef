// The help window as a real widget, headless: its texts, its focus, and its
// close button in a whole game.
#include "ui/help/helpwindow.h"

#include "runtime/random.h"
#include "tests/support/fakedialogs.h"
#include "ui/board/boardwindow.h"
#include "ui/game.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(HelpWindow, ShowsTheRulesWordForWord)
{
    HelpWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("遊戲說明"));
    const auto* frame = window.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("拼盤遊戲說明"));

    struct Case {
        const char* name;
        const char* text;
    };
    // Commas, digits, X, ~ and ... are plain ASCII.
    const Case cases[] = {
        {"Label5", "遊戲有3X3,4X4,5X5,6X6,7X7等五種盤面,各有9個,16個,25個,36個,49個等的小方格,"
                   "其中有1~8或1~15...的連續數字,由電腦打亂分別安排在盤面上,另有一個是空格在拼盤位置的右下方"},
        {"Label6", "您可以利用滑鼠左鍵點擊數字方格,如果您滑鼠所點的方格的上下左右是空格,"
                   "則您就能移動數字方格到空格,最後使得數字方格按順序從小到大在盤面上從左向右由上而下排列,"
                   "且空格就在拼盤的右下角,就大功告成"},
        {"Label7", "祝您順利拼排成功"},
    };
    for (const Case& c : cases) {
        const auto* label = frame->findChild<QLabel*>(QString::fromUtf8(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text().toStdString(), c.text) << c.name;
        // The long paragraphs only fit their boxes when broken into lines.
        EXPECT_TRUE(label->wordWrap()) << c.name;
    }
}

TEST(HelpWindow, CloseButtonHoldsTheOnlyFocus)
{
    HelpWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* close = window.findChild<QPushButton*>(QStringLiteral("Command11"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("關閉"));
    EXPECT_EQ(window.focusWidget(), close);
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child == close) continue;
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
    }
}

// As the game opens it, from a board's menu: its 關閉 button unloads it,
// and the next opening builds a new one, again and again.
TEST(HelpWindow, CloseButtonUnloadsItAndTheNextOpeningBuildsItAfresh)
{
    QTemporaryDir folder;
    testing::FakeDialogs dialogs;
    testing::FixedClock clock{{2024, 3, 5}};
    ClockRandom random;
    Game game({dialogs, clock, random, std::filesystem::path(folder.path().toStdString())});
    game.start();
    auto* helpitem = game.board(8)->findChild<QAction*>(QStringLiteral("mnuhelp"));
    ASSERT_NE(helpitem, nullptr);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        helpitem->trigger();
        // Only a window that the last closing really destroyed is null here.
        QPointer<QWidget> help = game.help();
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("遊戲說明"));
        auto* close = help->findChild<QPushButton*>(QStringLiteral("Command11"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(help.isNull()) << "the closed help window is still there";
        EXPECT_EQ(game.help(), nullptr);
        EXPECT_EQ(game.windows().loadorder(), QStringList{QStringLiteral("Form1")});
    }
}

} // namespace
} // namespace tessaro
