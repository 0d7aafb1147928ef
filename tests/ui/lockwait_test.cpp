// A save that has to wait for another copy of the game, holding the table's
// lock in a real process of its own: the real boxes, over a real board
// window whose clock runs. The windows go on meanwhile, nothing else of the
// game starts, and the save then goes through, or after ten seconds gives up
// and says why.
#include "runtime/files.h"
#include "runtime/text.h"
#include "scores/record.h"
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/othercopy.h"
#include "tests/support/shownboard.h"
#include "tests/support/tempdir.h"
#include "ui/qtdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::getbytes;
using testing::putbytes;
using testing::TempDir;

const testing::FixedClock clock{{2024, 3, 5}};
constexpr auto copystart = 60s;

// Another copy of the game that holds the folder's lock for the given
// milliseconds, then lets go.
int holdlock(const std::vector<std::string>& args)
{
    const fs::path lock = testing::copyargpath(args.at(0)) / lockname;
    std::optional<FileLock> held;
    while (!(held = trylockfile(lock))) std::this_thread::sleep_for(1ms);
    testing::putsign(testing::copyargpath(args.at(0)) / "locked");
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(args.at(1))));
    return 0;
}

[[maybe_unused]] const bool registered = testing::addcopyjob("holdlock", &holdlock);

// A click as the window system brings it, which a modal box holds back
// (a click sent to the widget itself would pass it by).
void pressasplayer(QPushButton* button)
{
    QWidget* window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
}

// What the player met while the save ran, looked at every few milliseconds:
// the boxes are answered as a player would, the board's clock read.
struct Watcher {
    explicit Watcher(BoardWindow& watched) : board(watched)
    {
        QObject::connect(board.startbutton(), &QPushButton::clicked, [this] { ++starts; });
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start(20);
    }
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* name = qobject_cast<QInputDialog*>(modal)) {
            name->setTextValue(QStringLiteral("Bob"));
            name->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            box->accept();
        } else if (modal != nullptr) {
            if (auto* text = modal->findChild<QLabel*>(QStringLiteral("waittext"))) {
                waittext = text->text().toStdString();
                clocks.push_back(board.timelabel()->text());
                // A press on the board's start button would deal anew; the
                // wait must not let it through.
                pressasplayer(board.startbutton());
            }
        }
    }
    BoardWindow& board;
    QTimer timer;
    std::vector<std::string> messages;
    std::string waittext;
    QStringList clocks;  // the board's clock, seen during the wait
    int starts = 0;
};

ScoreRecord row(const char* name, std::int16_t score) { return {fixed10(name), score, "2024/03/05"}; }

struct Held {
    TempDir dir;
    testing::Shown shown{8};
    QtDialogs dialogs;
    std::string stored = encodetable({row("Ann", 900)});

    explicit Held(int holdms)
    {
        putbytes(dir / "userscore3", stored);
        other = std::make_unique<testing::OtherCopy>("holdlock",
                                                     std::vector<std::string>{testing::copyarg(dir.path()),
                                                                              std::to_string(holdms)});
        EXPECT_TRUE(testing::awaitsign(dir / "locked", copystart));
        // A game runs on the board: its clock goes on only while events do.
        pressasplayer(shown.board.startbutton());
        EXPECT_TRUE(shown.board.tile(0)->isEnabled());
    }
    std::chrono::milliseconds save(Watcher& watcher)
    {
        const auto started = std::chrono::steady_clock::now();
        savescore(950, 8, {dir.path(), dialogs, clock});
        watcher.timer.stop();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    }
    std::unique_ptr<testing::OtherCopy> other;
};

TEST(LockWait, TheWindowsGoOnAndTheSaveGoesThroughWhenTheOtherCopyLetsGo)
{
    Held held(2500);
    Watcher watcher(held.shown.board);
    const auto waited = held.save(watcher);

    EXPECT_EQ(watcher.waittext, "另一個執行中的遊戲正在更新高分榜,請稍候……");
    EXPECT_TRUE(watcher.messages.empty()) << watcher.messages.front();
    EXPECT_GE(waited, 1500ms);
    EXPECT_LT(waited, 9s);
    EXPECT_EQ(getbytes(held.dir / "userscore3"), encodetable({row("Bob", 950), row("Ann", 900)}));
    // The board's clock ticked during the wait: its timer ran, its label was
    // painted anew; and the start button's presses did not deal a new game.
    ASSERT_FALSE(watcher.clocks.empty());
    EXPECT_EQ(watcher.clocks.front(), QStringLiteral("0:0"));
    EXPECT_TRUE(watcher.clocks.contains(QStringLiteral("0:1"))) << watcher.clocks.join(' ').toStdString();
    EXPECT_EQ(watcher.starts, 0);
    EXPECT_NE(held.shown.board.timelabel()->text(), QStringLiteral("0:0"));
    EXPECT_EQ(held.other->awaitexit(copystart), 0);
}

TEST(LockWait, AfterTenSecondsTheSaveGivesUpAndSaysWhy)
{
    Held held(15000);
    Watcher watcher(held.shown.board);
    const auto waited = held.save(watcher);

    ASSERT_EQ(watcher.messages.size(), 1U);
    EXPECT_EQ(watcher.messages[0].rfind("無法儲存分數:另一個執行中的遊戲正在更新高分榜。", 0), 0U) << watcher.messages[0];
    EXPECT_GE(waited, 9500ms);
    EXPECT_LT(waited, 13s);
    EXPECT_EQ(getbytes(held.dir / "userscore3"), held.stored);
    EXPECT_TRUE(held.other->kill());
}

} // namespace
} // namespace tessaro
