// A board window: one class for all five sizes, built from the size's layout.
// It shows its BoardGame and forwards clicks; the rules live in core.
#pragma once

#include "core/boardgame.h"
#include "ui/board/arrowkeys.h"
#include "ui/board/boardlayout.h"
#include "ui/look/scaledlayout.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QAction;

namespace tessaro {
class Announcer;
}

namespace tessaro {

class BoardWindow : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs its load: a dealt board, ready to start.
    BoardWindow(const BoardLayout& layout, GameState& shared, RandomSource& random, QWidget* parent = nullptr);

    const BoardLayout& layout() const { return layout_; }
    const BoardGame& game() const { return game_; }
    int tiles() const { return layout_.tiles; }

    QPushButton* tile(int index) const { return tiles_.at(static_cast<std::size_t>(index)); }
    QPushButton* startbutton() const { return start_; }
    QPushButton* pausebutton() const { return pause_; }
    QLabel* movelabel() const { return moves_; }
    QLabel* timelabel() const { return time_; }
    const QTimer& timer() const { return timer_; }
    // What a screen reader was last told about this board.
    const Announcer& announcer() const { return *announcer_; }

    // One second of the clock; the timer calls it, and so may a test.
    void tick();
    // What became of the score of the game this board just won, for screen
    // readers: "第3名，已存入高分榜".
    void scoresettled(const QString& words);

signals:
    // The click that solved the board; scoring takes over from here.
    void solved(int tiles);
    void switchrequested(int tiles);
    void scoresrequested();
    void helprequested();
    void exitrequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildcontrols();
    void buildmenu();
    // Every control, the menu bar and the window's size at a scale.
    void layoutat(double scale);
    // The menu bar and client area laid out in the window as it now is.
    void relayout();
    // The board as a screen reader meets it: a table of tiles, named
    // counters, spoken moves and a key that reads the counters.
    void buildaccess();
    // A key that has a screen reader read out `words`, made when it is pressed.
    void addreadkey(const char* name, Qt::Key key, std::function<std::string()> words);
    bool menufits() const;
    void fitmenu();
    QLabel* addlabel(const char* name, const LabelLayout& place, const QString& text);
    void clicktile(int index);
    // An arrow key: the click on the tile that slides that way, if any.
    void slide(Slide way);
    // Copies the game's state onto the widgets and the timer.
    void render();
    // True when render() would change more tiles than a slide does.
    bool wholeboardchanges() const;

    const BoardLayout& layout_;
    BoardGame game_;
    QWidget* client_ = nullptr;
    ScaledLayout controls_;
    std::vector<QPushButton*> tiles_;
    QPushButton* start_ = nullptr;
    QPushButton* pause_ = nullptr;
    QLabel* moves_ = nullptr;
    QLabel* time_ = nullptr;
    QTimer timer_;
    Announcer* announcer_ = nullptr;
    ArrowKeys arrows_;
    bool closing_ = false;
};

} // namespace tessaro
