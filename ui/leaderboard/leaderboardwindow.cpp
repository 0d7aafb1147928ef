// The leaderboard window: its layout tables, and the size buttons that fill
// the ten rows from a score file.
#include "ui/leaderboard/leaderboardwindow.h"

#include "runtime/numbers.h"
#include "runtime/text.h"
#include "scores/failures.h"
#include "scores/store.h"
#include "ui/access/announcer.h"
#include "ui/access/keys.h"
#include "ui/access/table.h"
#include "ui/access/windowrole.h"
#include "ui/leaderboard/banner.h"
#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "ui/qtext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <system_error>

namespace tessaro {

namespace {

constexpr double textpoints = 16.2;
constexpr double lastrankpoints = 13.8;  // " 10" is wider than the other ranks
constexpr double closepoints = 12.0;
constexpr int headertop = 720;
constexpr int firstrowtop = 1080;
constexpr int rowstep = 480;
constexpr int rowheight = 372;
constexpr int leveltop = 6000;
// The client area on the screen, in twips.
constexpr QRect clienttwips{4248, 3300, 6852, 6552};
// A date shows without its century: 24/03/15.
constexpr std::size_t shortdatechars = 8;

struct ColumnLook {
    const char* name;  // the label array's name
    int left, width;
    QColor colour;     // for the names, see namecolours
    bool bold;
};

// In the order of Column.
const std::array<ColumnLook, columncount> columnlooks{{
    {"Label1", 0, 492, {128, 64, 0}, true},
    {"Names", 600, 1572, Qt::black, true},
    {"score", 2400, 852, Qt::black, false},
    {"MapSize", 3360, 732, {128, 128, 255}, true},
    {"Times", 4320, 1812, Qt::black, true},
}};

// Every row's name has a colour of its own.
const std::array<QColor, tablerows> namecolours{{
    {255, 0, 0}, {0, 0, 255}, {255, 0, 255}, {0, 128, 0}, {192, 0, 0},
    {0, 0, 255}, {255, 128, 255}, {0, 192, 0}, {192, 0, 0}, {0, 0, 192},
}};

struct HeaderLook {
    const char* caption;
    int left, width;
    QColor colour;
    bool bold;
    Qt::Alignment alignment;
};

const std::array<HeaderLook, columncount> headerlooks{{
    {"名次", 0, 732, {255, 0, 0}, false, Qt::AlignLeft},
    {"姓名", 960, 852, {192, 64, 0}, true, Qt::AlignHCenter},
    {"得分", 2520, 732, Qt::black, false, Qt::AlignHCenter},
    {"盤面", 3360, 732, {0, 0, 255}, false, Qt::AlignHCenter},
    {"日期", 4440, 1692, {255, 128, 255}, false, Qt::AlignHCenter},
}};

struct LevelLook {
    const char* caption;
    int left;
    QColor face;
    int tiles;
};

const std::array<LevelLook, levelcount> levellooks{{
    {"3X3", 120, {255, 224, 192}, 8},
    {"4X4", 960, {128, 255, 128}, 15},
    {"5X5", 1800, {192, 192, 255}, 24},
    {"6X6", 2640, {192, 0, 192}, 35},
    {"7X7", 3480, {192, 64, 0}, 48},
}};

const QColor closeface{192, 192, 255};

void settextcolour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

int rowtop(std::size_t row) { return firstrowtop + rowstep * static_cast<int>(row); }

} // namespace

LeaderboardWindow::LeaderboardWindow(TableFolders folders, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), folders_(std::move(folders)), dialogs_(dialogs)
{
    exposeaswindow(this);
    setWindowTitle(QStringLiteral("Tessaro排行榜"));
    setWindowIcon(windowicon());
    fillbackground(this, windowyellow);
    buildbanner();
    buildheaders();
    buildrows();
    // After the rows, so that the frame lies over rows 9 and 10.
    buildframe();
    buildbuttons();
    exposetable();

    // At its place on the screen; the screen may then ask for another place
    // or a smaller window.
    layoutat(1.0);
    setGeometry(twiprect(clienttwips, 1.0));
    new ScreenFit(this, [this](double scale) { layoutat(scale); });
}

void LeaderboardWindow::layoutat(double scale)
{
    controls_.apply(scale);
    setFixedSize(twiprect(clienttwips, scale).size());
}

QLabel* LeaderboardWindow::cell(Column column, int row) const
{
    return cells_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

void LeaderboardWindow::buildbanner()
{
    auto* banner = new BannerLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    controls_.add(banner, QRect(480, 0, 5028, 744));
}

void LeaderboardWindow::buildheaders()
{
    for (const HeaderLook& look : headerlooks) {
        auto* header = new QLabel(QString::fromUtf8(look.caption), this);
        controls_.add(header, QRect(look.left, headertop, look.width, rowheight), kaifont(textpoints, look.bold));
        header->setAlignment(look.alignment | Qt::AlignTop);
        settextcolour(header, look.colour);
        headers_.push_back(header);
    }
}

void LeaderboardWindow::buildrows()
{
    // Each label carries its array's name and its index in the array, as
    // Names(0) to Names(9) in the game's own terms.
    for (std::size_t c = 0; c < columncount; ++c) {
        const ColumnLook& look = columnlooks[c];
        for (std::size_t row = 0; row < tablerows; ++row) {
            // Names keep their trailing blanks and scores their "-" as read;
            // only the drawing sets them right (see ClassicLabel).
            auto* label = new ClassicLabel(this);
            label->setObjectName(QString::fromUtf8(look.name));
            label->setProperty("index", static_cast<int>(row));
            const bool lastrank = c == static_cast<std::size_t>(Column::rank) && row == tablerows - 1;
            controls_.add(label, QRect(look.left, rowtop(row), look.width, rowheight),
                          kaifont(lastrank ? lastrankpoints : textpoints, look.bold));
            // Names come from a file; markup in one must show as typed.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            const bool names = c == static_cast<std::size_t>(Column::name);
            settextcolour(label, names ? namecolours[row] : look.colour);
            cells_[c][row] = label;
        }
    }
}

void LeaderboardWindow::buildframe()
{
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    controls_.add(frame_, QRect(120, 4920, 4092, 972));
    fillbackground(frame_, windowyellow);

    auto* instruction = new QLabel(QStringLiteral("請選擇如下所示盤面大小"), frame_);
    instruction->setObjectName(QStringLiteral("Label2"));
    controls_.add(instruction, QRect(120, 360, 3972, 492), kaifont(textpoints));
    instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Its yellow is the frame's, which shows through: a fill of its own
    // would cover the frame's right edge, which the label reaches.
    frame_->raise();
}

void LeaderboardWindow::buildbuttons()
{
    for (std::size_t index = 0; index < levelcount; ++index) {
        const LevelLook& look = levellooks[index];
        auto* button = new QPushButton(QString::fromUtf8(look.caption), this);
        button->setObjectName(QStringLiteral("Level"));
        button->setProperty("index", static_cast<int>(index));
        // In a form's default font, at its size at every scale.
        controls_.add(button, QRect(look.left, leveltop, 735, 372), formfont());
        fillface(button, look.face);
        connect(button, &QPushButton::clicked, this, [this, index] { showlevel(index); });
        levels_[index] = button;
    }

    close_ = new QPushButton(QStringLiteral("關閉"), this);
    close_->setObjectName(QStringLiteral("Command1"));
    controls_.add(close_, QRect(4800, leveltop, 735, 375), kaifont(closepoints));
    fillface(close_, closeface);
    // The window is unloaded when it closes, by the frame's box or by this.
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void LeaderboardWindow::exposetable()
{
    // Row by row, as the player reads them; the labels lie column by column.
    std::vector<QWidget*> rows;
    for (std::size_t row = 0; row < tablerows; ++row)
        for (std::size_t c = 0; c < columncount; ++c) rows.push_back(cells_[c][row]);
    exposeastable(this, QStringLiteral("名次榜"), rows, static_cast<int>(columncount), headers_);
    announcer_ = new Announcer(this);
    usegamekeys(this);
}

void LeaderboardWindow::showlevel(std::size_t index)
{
    const LevelLook& look = levellooks[index];
    chosen_ = look.tiles;
    frame_->hide();

    // The same copy of the table that a save would update.
    std::optional<std::vector<ScoreRecord>> rows;
    try {
        rows = loadtable(folders_, chosen_);
    } catch (const FileError& error) {
        // Something is there but cannot be read: say so, and keep the rows.
        dialogs_.message(notreadtext(error), scoretitle, BoxStyle::Exclamation);
        return;
    }
    if (!rows) {
        // The rows keep what they showed, even another size's table.
        dialogs_.message(boxlines({" 您目前所選擇顯示的 智高手快榜 尚未開張!! ", " 等您來列名榜上!!  "}),
                         "完成", BoxStyle::Exclamation);
        return;
    }
    showrows(*rows, QString::fromUtf8(look.caption));
    announcer_->say(reading(QString::fromUtf8(look.caption)));
}

void LeaderboardWindow::showrows(const std::vector<ScoreRecord>& rows, const QString& sizecaption)
{
    for (std::size_t row = 0; row < tablerows; ++row) {
        const ScoreRecord& record = rows.at(row);
        // A blank row, or one entered with no name, shows empty although it
        // holds a score; the ranks around it keep their numbers.
        if (trimspaces(record.name).empty()) {
            setrow(row, {});
            continue;
        }
        setrow(row, {qtext(spacednum(static_cast<long long>(row) + 1)), qtext(record.name),
                     qtext(spacednum(record.score)), sizecaption, qtext(lastchars(record.date, shortdatechars))});
    }
}

QString LeaderboardWindow::reading(const QString& sizecaption) const
{
    const auto shown = [this](Column column, std::size_t row) {
        return cells_[static_cast<std::size_t>(column)][row]->text().trimmed();
    };
    QStringList entries;
    for (std::size_t row = 0; row < tablerows; ++row) {
        if (shown(Column::name, row).isEmpty()) continue;
        entries << QStringLiteral("第%1名 %2 %3分 %4")
                       .arg(shown(Column::rank, row), shown(Column::name, row), shown(Column::score, row),
                            shown(Column::date, row));
    }
    if (entries.isEmpty()) return sizecaption + QStringLiteral("，無人上榜");
    return sizecaption + QStringLiteral("，%1人上榜：").arg(entries.size()) + entries.join(QStringLiteral("，"));
}

void LeaderboardWindow::setrow(std::size_t row, const std::array<QString, columncount>& texts)
{
    for (std::size_t c = 0; c < columncount; ++c) cells_[c][row]->setText(texts[c]);
}

} // namespace tessaro
