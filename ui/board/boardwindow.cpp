// A board window.
#include "ui/board/boardwindow.h"

#include "core/sizes.h"
#include "ui/look/look.h"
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

QRect pixels(const Twips& t) { return twiprect(t.left, t.top, t.width, t.height); }

QString spaced(int spaces, const char* caption) { return QString(spaces, QLatin1Char(' ')) + QString::fromUtf8(caption); }

} // namespace

BoardWindow::BoardWindow(const BoardLayout& layout, GameState& shared, RandomSource& random, QWidget* parent)
    : QMainWindow(parent), layout_(layout), game_(shared, layout.tiles, random)
{
    setWindowTitle(QString::fromUtf8(layout.caption));
    setWindowIcon(windowicon());
    buildcontrols();
    buildmenu();
    arrows_.watch(*client_);
    connect(&arrows_, &ArrowKeys::slide, this, &BoardWindow::slide);

    timer_.setObjectName(QStringLiteral("start"));
    timer_.setInterval(tickmilliseconds);
    connect(&timer_, &QTimer::timeout, this, &BoardWindow::tick);

    game_.load();
    render();
    start_->setFocus();

    const QRect client = pixels(layout.client);
    client_->setFixedSize(client.size());
    QMainWindow::layout()->activate();
    const int menuheight = client_->y();
    setFixedSize(client.width(), client.height() + menuheight);
    // A fixed size alone still gives Windows' sizing frame, which Wine's
    // window manager lets the player drag wider, over area nothing paints.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    placeclient(this, menuheight, client);
    QMainWindow::layout()->activate();
    fitmenu();
}

void BoardWindow::buildcontrols()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    fillbackground(client_, windowyellow);
    setCentralWidget(client_);

    addlabel("Label3", layout_.movecaption, QStringLiteral("移動次數:"));
    moves_ = addlabel("Label1", layout_.moves, {});
    addlabel("Label4", layout_.timecaption, QStringLiteral("經過時間:"));
    time_ = addlabel("Label2", layout_.time, {});

    start_ = new QPushButton(QStringLiteral("開始/重玩"), client_);
    start_->setObjectName(QString::fromUtf8(layout_.startname));
    start_->setGeometry(pixels(layout_.start));
    start_->setFont(kaifont(startpoints));
    fillface(start_, startface);
    connect(start_, &QPushButton::clicked, this, [this] {
        game_.pressstart();
        render();
    });

    pause_ = new QPushButton(QString::fromUtf8(pausetext), client_);
    pause_->setObjectName(QString::fromUtf8(layout_.pausename));
    pause_->setGeometry(pixels(layout_.pause));
    pause_->setFont(kaifont(layout_.pausepoints));
    fillface(pause_, pauseface);
    connect(pause_, &QPushButton::clicked, this, [this] {
        game_.presspause();
        render();
    });

    const int side = sideof(layout_.tiles);
    QWidget* previous = pause_;
    setTabOrder(start_, pause_);
    for (int i = 0; i <= layout_.tiles; ++i) {
        auto* button = new QPushButton(client_);
        button->setObjectName(QStringLiteral("cmdbtn"));
        button->setProperty("index", i);
        button->setGeometry(twiprect(layout_.firsttileleft + tilestep * (i % side), tiletop + tilestep * (i / side),
                                     tiletwips, tiletwips));
        button->setFont(kaifont(tilepoints));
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
    label->setGeometry(pixels(place.place));
    label->setFont(kaifont(place.points));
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
    time_->setText(qtext(game_.timelabel()));
}

void BoardWindow::clicktile(int index)
{
    const bool done = game_.clicktile(index);
    render();
    if (done) emit solved(layout_.tiles);
}

void BoardWindow::slide(Slide way)
{
    if (const std::optional<int> index = game_.arrowtile(way)) clicktile(*index);
}

void BoardWindow::render()
{
    const Board& board = game_.board();
    for (int c = 1; c <= board.cellcount(); ++c) {
        QPushButton* button = tiles_[static_cast<std::size_t>(c - 1)];
        button->setText(qtext(board.text(c)));
        // A screen reader would otherwise read the blank as nothing at all.
        button->setAccessibleName(board.isblank(c) ? QStringLiteral("空格") : QString());
        button->setEnabled(game_.tilesenabled());
    }
    start_->setEnabled(true);
    pause_->setEnabled(game_.pauseenabled());
    pause_->setVisible(game_.pausevisible());
    pause_->setText(QString::fromUtf8(game_.pausecaption()));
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
