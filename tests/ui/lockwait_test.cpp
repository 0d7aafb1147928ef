// A save that has to wait, for another copy of the game holding the table's
// lock in a real process of its own or for a slow disk: the real boxes, over
// a real board window whose clock runs. The windows go on meanwhile without
// a stall, nothing else of the game starts, and the save then goes through,
// or gives up and says why; nothing that goes wrong meanwhile ends the game.
#include "runtime/files.h"
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/filecallspy.h"
#include "tests/support/othercopy.h"
#include "tests/support/shownboard.h"
#include "tests/support/tablebytes.h"
#include "tests/support/tempdir.h"
#include "ui/qtdialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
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
// The longest the windows may stand still, whatever the save waits for.
constexpr qint64 longeststallms = 100;

// Another copy of the game that holds the folder's lock, then lets go: after
// the milliseconds given, counted from when it has the lock, or from when
// the sign named third appears.
int holdlock(const std::vector<std::string>& args)
{
    const fs::path folder = testing::copyargpath(args.at(0));
    std::optional<FileLock> held;
    while (!(held = trylockfile(folder / lockname))) std::this_thread::sleep_for(1ms);
    testing::putsign(folder / "locked");
    if (args.size() > 2 && !testing::awaitsign(testing::copyargpath(args.at(2)), copystart)) return 1;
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

// The GUI thread's longest stand-still while it lives: a timer due every
// millisecond notes how late each of its ticks comes.
struct StallWatch {
    StallWatch()
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { note(); });
        since.start();
        timer.start(1);
    }
    void note()
    {
        const qint64 now = since.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    }
    // Up to now, the time since the last tick counted too: a stand-still
    // that lasts to the end of a save shows no late tick.
    qint64 longestsofar() const { return std::max(longest, since.elapsed() - last); }
    QTimer timer;
    QElapsedTimer since;
    qint64 last = 0;
    qint64 longest = 0;
};

// What the player met while the save ran, looked at every few milliseconds:
// the boxes are answered as a player would, the board's clock read, and its
// start button pressed whenever no box stands in the way, where it must do
// nothing until the save is over.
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
            if (onanswer) onanswer();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            box->accept();
        } else if (modal == nullptr) {
            pressasplayer(board.startbutton());
        } else if (auto* text = modal->findChild<QLabel*>(QStringLiteral("waittext"))) {
            waittext = text->text().toStdString();
            clocks.push_back(board.timelabel()->text());
            // A press on the board's start button would deal anew; the
            // wait must not let it through.
            pressasplayer(board.startbutton());
            if (onwaitbox) onwaitbox(*modal);
        }
    }
    BoardWindow& board;
    QTimer timer;
    std::function<void()> onanswer;
    std::function<void(QWidget& box)> onwaitbox;
    std::vector<std::string> messages;
    std::string waittext;
    QStringList clocks;  // the board's clock, seen during the wait
    int starts = 0;
};

// Every wait box that comes up, however briefly.
class WaitBoxes final : public QObject {
public:
    WaitBoxes() { qApp->installEventFilter(this); }
    ~WaitBoxes() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->findChild<QLabel*>(QStringLiteral("waittext")) != nullptr)
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

const std::string annsrow = testing::recordof("Ann", 900, "2024/03/05");
const std::string bobsrow = testing::recordof("Bob", 950, "2024/03/05");

// The 3×3 board with a game running on it, and a table that the save of
// 950 enters.
struct Desk {
    TempDir dir;
    testing::Shown shown{8};
    QtDialogs dialogs;
    const std::string stored = testing::tableof({annsrow});

    Desk()
    {
        putbytes(dir / "userscore3", stored);
        // A game runs on the board: its clock goes on only while events do.
        pressasplayer(shown.board.startbutton());
        EXPECT_TRUE(shown.board.tile(0)->isEnabled());
    }
    // Another copy of the game holds the lock from now on (holdlock's
    // arguments after the folder).
    void holdlock(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{testing::copyarg(dir.path())};
        all.insert(all.end(), args.begin(), args.end());
        other = std::make_unique<testing::OtherCopy>("holdlock", all);
        EXPECT_TRUE(testing::awaitsign(dir / "locked", copystart));
    }
    SaveResult save(Watcher& watcher)
    {
        const auto started = std::chrono::steady_clock::now();
        const SaveResult result = savescore(950, 8, {dir.path(), dialogs, clock});
        watcher.timer.stop();
        took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        return result;
    }
    std::string table() const { return getbytes(dir / "userscore3"); }

    std::unique_ptr<testing::OtherCopy> other;
    std::chrono::milliseconds took{};
};

TEST(LockWait, TheWindowsGoOnAndTheSaveGoesThroughWhenTheOtherCopyLetsGo)
{
    Desk desk;
    desk.holdlock({"2500"});
    Watcher watcher(desk.shown.board);
    const StallWatch stalls;
    const SaveResult result = desk.save(watcher);

    EXPECT_EQ(watcher.waittext, "另一個執行中的遊戲正在更新高分榜,請稍候……");
    EXPECT_TRUE(watcher.messages.empty()) << watcher.messages.front();
    EXPECT_GE(desk.took, 1500ms);
    EXPECT_LT(desk.took, 9s);
    EXPECT_EQ(desk.table(), testing::tableof({bobsrow, annsrow}));
    EXPECT_EQ(result.kind, SaveResult::Kind::entered);
    EXPECT_EQ(result.rank, 1);
    // The board's clock ticked during the wait: its timer ran, its label was
    // painted anew; and the start button's presses did not deal a new game.
    ASSERT_FALSE(watcher.clocks.empty());
    EXPECT_EQ(watcher.clocks.front(), QStringLiteral("0:0"));
    EXPECT_TRUE(watcher.clocks.contains(QStringLiteral("0:1"))) << watcher.clocks.join(' ').toStdString();
    EXPECT_EQ(watcher.starts, 0);
    EXPECT_NE(desk.shown.board.timelabel()->text(), QStringLiteral("0:0"));
    // Not before the box either, while the save took its first look.
    EXPECT_LE(stalls.longestsofar(), longeststallms);
    EXPECT_EQ(desk.other->awaitexit(copystart), 0);
}

// The usual hold-up, another copy writing its table, is over in a moment:
// no box comes up for it.
TEST(LockWait, AShortWaitShowsNoBox)
{
    Desk desk;
    TempDir signs;
    // The other copy lets go 50 ms after the name box is answered, so the
    // save finds it holding the lock.
    desk.holdlock({"50", testing::copyarg(signs / "answered")});
    Watcher watcher(desk.shown.board);
    watcher.onanswer = [&] { testing::putsign(signs / "answered"); };
    const WaitBoxes boxes;
    const SaveResult result = desk.save(watcher);

    EXPECT_EQ(desk.other->awaitexit(copystart), 0);
    EXPECT_EQ(boxes.shown, 0);
    EXPECT_TRUE(watcher.messages.empty()) << watcher.messages.front();
    EXPECT_EQ(desk.table(), testing::tableof({bobsrow, annsrow}));
    EXPECT_EQ(result.kind, SaveResult::Kind::entered);
}

TEST(LockWait, AfterTenSecondsTheSaveGivesUpAndSaysWhy)
{
    Desk desk;
    desk.holdlock({"15000"});
    Watcher watcher(desk.shown.board);
    const SaveResult result = desk.save(watcher);

    ASSERT_EQ(watcher.messages.size(), 1U);
    EXPECT_EQ(watcher.messages[0].rfind("無法儲存分數:另一個執行中的遊戲正在更新高分榜。", 0), 0U) << watcher.messages[0];
    EXPECT_GE(desk.took, 9500ms);
    EXPECT_LT(desk.took, 13s);
    EXPECT_EQ(desk.table(), desk.stored);
    EXPECT_EQ(result.kind, SaveResult::Kind::failed);
    EXPECT_EQ(result.reason, watcher.messages[0]);
    EXPECT_TRUE(desk.other->kill());
}

// Escape, or the wait box's close box: the player gives up the wait, and is
// told that in those words, at once rather than after ten seconds.
TEST(LockWait, ClosingTheWaitBoxGivesUpTheWait)
{
    struct Case {
        const char* what;
        void (*close)(QWidget& box);
    };
    const Case cases[] = {
        {"Escape", [](QWidget& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); }},
        // As the window manager asks a window to close.
        {"close box", [](QWidget& box) { box.windowHandle()->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        desk.holdlock({"15000"});
        Watcher watcher(desk.shown.board);
        watcher.onwaitbox = c.close;
        const SaveResult result = desk.save(watcher);

        ASSERT_EQ(watcher.messages.size(), 1U);
        EXPECT_EQ(watcher.messages[0].rfind("無法儲存分數:您停止了等候另一個遊戲更新高分榜。", 0), 0U) << watcher.messages[0];
        EXPECT_LT(desk.took, 3s);
        EXPECT_EQ(desk.table(), desk.stored);
        EXPECT_EQ(result.kind, SaveResult::Kind::failed);
        EXPECT_EQ(watcher.starts, 0);
        EXPECT_TRUE(desk.other->kill());
    }
}

// The lock file turns into a folder while the wait box is up (the data
// folder gone bad, say): the game goes on, and says why the score was not
// saved.
TEST(LockWait, AFileFailingDuringTheWaitIsToldAndTheGameGoesOn)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps a lock file that is held open from being removed";
#else
    Desk desk;
    desk.holdlock({"15000"});
    Watcher watcher(desk.shown.board);
    const fs::path lock = desk.dir / lockname;
    watcher.onwaitbox = [&](QWidget&) {
        if (fs::is_directory(lock)) return;
        fs::remove(lock);
        fs::create_directory(lock);
    };
    const SaveResult result = desk.save(watcher);

    ASSERT_EQ(watcher.messages.size(), 1U);
    EXPECT_EQ(watcher.messages[0],
              "無法儲存分數:已有一個同名的資料夾。\n檔案:" + utf8path(lock) + "\n高分榜沒有變更。");
    EXPECT_LT(desk.took, 9s);
    EXPECT_EQ(desk.table(), desk.stored);
    EXPECT_EQ(result.kind, SaveResult::Kind::failed);
    // The board plays on.
    EXPECT_TRUE(desk.shown.board.isVisible());
    EXPECT_TRUE(desk.shown.board.tile(0)->isEnabled());
    EXPECT_TRUE(desk.other->kill());
#endif
}

// Each fsync takes a second, as on a slow network disk: the windows go on
// without a stall all the while, and take no input until the save is over.
TEST(SlowDisk, TheWindowsGoOnWhileTheTableIsWritten)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows offers no way to slow this program's own file calls";
#else
    Desk desk;
    Watcher watcher(desk.shown.board);
    const StallWatch stalls;
    const testing::SlowSyncs slow(1s);
    const SaveResult result = desk.save(watcher);

    EXPECT_GE(desk.took, 1s);
    EXPECT_LE(stalls.longestsofar(), longeststallms);
    EXPECT_EQ(desk.table(), testing::tableof({bobsrow, annsrow}));
    EXPECT_EQ(result.kind, SaveResult::Kind::entered);
    EXPECT_TRUE(watcher.messages.empty()) << watcher.messages.front();
    EXPECT_EQ(watcher.starts, 0);
    EXPECT_NE(desk.shown.board.timelabel()->text(), QStringLiteral("0:0"));
#endif
}

// The program is told to end in the middle of a slow save: the save still
// ends whole before anything goes, and the table holds the new row.
TEST(SlowDisk, AProgramEndingMidwayLetsTheSaveEnd)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows offers no way to slow this program's own file calls";
#else
    Desk desk;
    Watcher watcher(desk.shown.board);
    watcher.onanswer = [] { QTimer::singleShot(200, [] { QCoreApplication::exit(0); }); };
    const testing::SlowSyncs slow(500ms);
    const SaveResult result = desk.save(watcher);
    // Right as the save is over, before anything else runs.
    const std::string table = desk.table();
    // The program's event loops run again for the other tests.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    EXPECT_GE(desk.took, 1s);
    EXPECT_EQ(table, testing::tableof({bobsrow, annsrow}));
    EXPECT_EQ(result.kind, SaveResult::Kind::entered);
#endif
}

} // namespace
} // namespace tessaro
