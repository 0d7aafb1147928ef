// A board window.
#include "ui/board/boardwindow.h"

#include "core/narration.h"
#include "core/sizes.h"
#include "ui/access/announcer.h"
#include "ui/access/captioned.h"
#include "ui/access/keys.h"
#include "ui/access/table.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "ui/qtext.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace tessaro {

namespace {

constexpr int tiletwips = 1212;
constexpr int tilestep = 1200;
constexpr int tiletop = 720;
constexpr double tilepoints = 28.2;
constexpr double startpoints = 16.2;
constexpr int tickmilliseconds = 1000;
const QColor startface{192, 192, 255};
const QColor pauseface{255, 192, 192};

QRect twips(const Twips& t) { return {t.left, t.top, t.width, t.height}; }

// Neighbouring tiles overlap by the pixel their 12 twips make at scale 1, at
// every scale: the dark seam between them keeps its width.
constexpr int tileoverlap = px(tiletwips) - px(tilestep);

// Tile `index` of a board of `side` × `side` at a scale: from its own corner
// to the next tile's, plus the overlap.
QRect tileplace(int firstleft, int side, int index, double scale)
{
    const int left = firstleft + tilestep * (index % side);
    const int top = tiletop + tilestep * (index / side);
    const QPoint from(px(left, scale), px(top, scale));
    const QPoint to(px(left + tilestep, scale), px(top + tilestep, scale));
    return {from, QSize(to.x() - from.x() + tileoverlap, to.y() - from.y() + tileoverlap)};
}

QString spaced(int spaces, const char* caption) { return QString(spaces, QLatin1Char(' ')) + QString::fromUtf8(caption); }

} // namespace

BoardWindow::BoardWindow(const BoardLayout& layout, GameState& shared, RandomSource& random, QWidget* parent)
    : QMainWindow(parent), layout_(layout), game_(shared, layout.tiles, random)
{
    setWindowTitle(QString::fromUtf8(layout.caption));
    setWindowIcon(windowicon());
    buildcontrols();
    buildmenu();
    buildaccess();
    arrows_.watch(*client_);
    connect(&arrows_, &ArrowKeys::slide, this, &BoardWindow::slide);

    timer_.setObjectName(QStringLiteral("start"));
    timer_.setInterval(tickmilliseconds);
    connect(&timer_, &QTimer::timeout, this, &BoardWindow::tick);

    game_.load();
    render();
    start_->setFocus();

    // A fixed size alone still gives Windows' sizing frame, which Wine's
    // window manager lets the player drag wider, over area nothing paints.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The client area at its place on the screen, the menu bar above it;
    // the screen may then ask for another place or a smaller window.
    layoutat(1.0);
    const QRect client = twiprect(twips(layout.client), 1.0);
    setGeometry(QRect(QPoint(client.x(), client.y() - client_->y()), size()));
    new ScreenFit(this, [this](double scale) { layoutat(scale); });
}

void BoardWindow::layoutat(double scale)
{
    controls_.apply(scale);
    QMenuBar* bar = menuBar();
    bar->setProperty(blankwidthproperty, QVariant());
    bar->setFont(menufont(scale));
    for (QAction* item : bar->actions())
        if (QMenu* menu = item->menu()) menu->setFont(menufont(scale));
    const QRect client = twiprect(twips(layout_.client), scale);
    client_->setFixedSize(client.size());
    // The menu bar fitted into one row at the window's width first; the
    // window is then as high as that row and the client area.
    setFixedSize(client.width(), client.height() + bar->sizeHint().height());
    relayout();
    fitmenu();
    setFixedSize(client.width(), client.height() + bar->heightForWidth(client.width()));
    relayout();
}

void BoardWindow::relayout()
{
    QMainWindow::layout()->invalidate();
    QMainWindow::layout()->activate();
}

void BoardWindow::buildcontrols()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    fillbackground(client_, windowyellow);
    setCentralWidget(client_);

    QLabel* movecaption = addlabel("Label3", layout_.movecaption, QStringLiteral("移動次數:"));
    moves_ = addlabel("Label1", layout_.moves, {});
    QLabel* timecaption = addlabel("Label4", layout_.timecaption, QStringLiteral("經過時間:"));
    time_ = addlabel("Label2", layout_.time, {});
    namewithcaption(moves_, movecaption);
    namewithcaption(time_, timecaption);

    start_ = new QPushButton(QStringLiteral("開始/重玩"), client_);
    start_->setObjectName(QString::fromUtf8(layout_.startname));
    controls_.add(start_, twips(layout_.start), kaifont(startpoints));
    fillface(start_, startface);
    connect(start_, &QPushButton::clicked, this, [this] {
        game_.pressstart();
        render();
        announcer_->say(qtext(afterstart(game_)));
    });

    pause_ = new QPushButton(QString::fromUtf8(pausetext), client_);
    pause_->setObjectName(QString::fromUtf8(layout_.pausename));
    controls_.add(pause_, twips(layout_.pause), kaifont(layout_.pausepoints));
    fillface(pause_, pauseface);
    connect(pause_, &QPushButton::clicked, this, [this] {
        game_.presspause();
        render();
        announcer_->say(qtext(afterpause(game_)));
    });

    const int side = sideof(layout_.tiles);
    QWidget* previous = pause_;
    setTabOrder(start_, pause_);
    for (int i = 0; i <= layout_.tiles; ++i) {
        auto* button = new QPushButton(client_);
        button->setObjectName(QStringLiteral("cmdbtn"));
        button->setProperty("index", i);
        const int firstleft = layout_.firsttileleft;
        controls_.add(button, [firstleft, side, i](double scale) { return tileplace(firstleft, side, i, scale); },
                      kaifont(tilepoints));
        fillface(button, tileface);
        connect(button, &QPushButton::clicked, this, [this, i] { clicktile(i); });
        setTabOrder(previous, button);
        previous = button;
        tiles_.push_back(button);
    }
}

QLabel* BoardWindow::addlabel(const char* name, const LabelLayout& place, const QString& text)
{
    auto* label = new QLabel(text, client_);
    label->setObjectName(QString::fromUtf8(name));
    controls_.add(label, twips(place.place), kaifont(place.points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fillbackground(label, windowyellow);
    return label;
}

void BoardWindow::buildmenu()
{
    QMenuBar* bar = menuBar();
    QMenu* kind = bar->addMenu(spaced(layout_.kindspaces, "遊戲種類"));
    kind->setObjectName(QString::fromUtf8(layout_.kindmenuname));
    const Qt::Key keys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    for (std::size_t k = 0; k < boardlayouts.size(); ++k) {
        const BoardLayout& target = boardlayouts[k];
        QAction* item = kind->addAction(QString::fromUtf8(target.caption));
        item->setObjectName(QStringLiteral("mnu%1X%1").arg(sideof(target.tiles)));
        item->setShortcut(QKeySequence(keys[k]));
        // Menu items of a hidden window must not answer its keys.
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
        const int tiles = target.tiles;
        connect(item, &QAction::triggered, this, [this, tiles] { emit switchrequested(tiles); });
    }
    const auto toplevel = [bar](const char* name, int spaces, const char* caption) {
        QAction* item = bar->addAction(spaced(spaces, caption));
        item->setObjectName(QString::fromUtf8(name));
        return item;
    };
    connect(toplevel("mnuscore", layout_.scorespaces, "智高手快榜"), &QAction::triggered, this,
            &BoardWindow::scoresrequested);
    connect(toplevel("mnuhelp", layout_.helpspaces, "說明"), &QAction::triggered, this, &BoardWindow::helprequested);
    connect(toplevel("mnuexit", layout_.exitspaces, "離開"), &QAction::triggered, this, &BoardWindow::exitrequested);
}

void BoardWindow::buildaccess()
{
    exposeastable(client_, QStringLiteral("盤面"), {tiles_.begin(), tiles_.end()}, sideof(layout_.tiles));
    announcer_ = new Announcer(client_);
    usegamekeys(this);
    // F6 reads the move counter and the clock; F1 to F5 are the sizes.
    auto* readcounters = new QAction(this);
    readcounters->setObjectName(QStringLiteral("readcounters"));
    readcounters->setShortcut(QKeySequence(Qt::Key_F6));
    readcounters->setShortcutContext(Qt::WindowShortcut);
    addAction(readcounters);
    connect(readcounters, &QAction::triggered, this, [this] { announcer_->say(qtext(counters(game_))); });
}

bool BoardWindow::menufits() const
{
    const QMenuBar* bar = menuBar();
    for (QAction* item : bar->actions()) {
        const QRect place = bar->actionGeometry(item);
        if (place.isEmpty() || !bar->rect().contains(place)) return false;
    }
    return true;
}

void BoardWindow::fitmenu()
{
    // A classic menu bar wraps onto a second row when its captions do not
    // fit; this one keeps its row and narrows the blanks before the captions
    // until every item is in view. The captions keep all their blanks.
    QMenuBar* bar = menuBar();
    for (int blank = bar->fontMetrics().horizontalAdvance(QLatin1Char(' ')); !menufits() && blank > 0; --blank) {
        bar->setProperty(blankwidthproperty, blank - 1);
        // The bar measures its items again on a font change.
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(bar, &changed);
    }
}

void BoardWindow::tick()
{
    game_.tick();
    // A tick changes the clock and nothing else.
    time_->setText(qtext(game_.timelabel()));
}

void BoardWindow::clicktile(int index)
{
    const Board before = game_.board();
    const bool done = game_.clicktile(index);
    render();
    // Said before scoring, whose boxes speak for themselves.
    announcer_->say(qtext(aftertile(before, game_, done)));
    if (done) emit solved(layout_.tiles);
}

void BoardWindow::slide(Slide way)
{
    if (const std::optional<int> index = game_.arrowtile(way)) clicktile(*index);
    else announcer_->say(QString::fromUtf8(cannotmovetext));
}

void BoardWindow::render()
{
    // Only what changed is written: every write of a tile's name reaches a
    // screen reader as an event of its own, whether or not the name differs.
    const Board& board = game_.board();
    for (int c = 1; c <= board.cellcount(); ++c) {
        QPushButton* button = tiles_[static_cast<std::size_t>(c - 1)];
        button->setText(qtext(board.text(c)));
        // A screen reader would otherwise read the blank as nothing at all.
        const QString name = board.isblank(c) ? QStringLiteral("空格") : QString();
        if (button->accessibleName() != name) button->setAccessibleName(name);
        button->setEnabled(game_.tilesenabled());
    }
    pause_->setVisible(game_.pausevisible());
    pause_->setText(qtext(game_.pausecaption()));
    moves_->setText(qtext(game_.movelabel()));
    time_->setText(qtext(game_.timelabel()));
    if (!game_.timeron()) timer_.stop();
    else if (!timer_.isActive()) timer_.start();
}

void BoardWindow::closeEvent(QCloseEvent* event)
{
    // Closing a board through its frame ends the game, as the exit item does.
    event->accept();
    if (!closing_) {
        closing_ = true;
        emit exitrequested();
    }
}

} // namespace tessaro
