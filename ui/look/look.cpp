// The game's look.
#include "ui/look/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include <cmath>

namespace tessaro {

void installfontsubstitutes()
{
    // TW-Kai follows the Taiwanese standard Kai forms, like the face the game
    // was drawn with; AR PL UKai TW is the second choice. Windows outside its
    // Traditional Chinese setting knows the face only by its English name.
    // A Windows without any Kai face (a Western one without the optional
    // Chinese fonts, or Wine) still has its own Chinese interface faces:
    // better another style than boxes.
    QFont::insertSubstitutions(QString::fromUtf8(kaifamily),
                               {QStringLiteral("TW-Kai"), QStringLiteral("AR PL UKai TW"), QStringLiteral("DFKai-SB"),
                                QStringLiteral("Microsoft JhengHei"), QStringLiteral("PMingLiU"),
                                QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
}

namespace {

constexpr double menupoints = 12.0;
constexpr double boxpoints = 12.0;
// A form's own font: Windows knows the face by its Chinese name on its
// Traditional Chinese setting and by its English one elsewhere.
constexpr const char* formfamily = "新細明體";
constexpr const char* formfamilyenglish = "PMingLiU";
constexpr double formpoints = 9.0;

int leadingblanks(const QString& text)
{
    int count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char(' ')) ++count;
    return count;
}

// The classic button's two rings of shades, each line one pixel of the
// layout wide. Qt draws them one pixel of the screen wide where a pixel of
// the layout is more, so that at a scale of 2 the tiles' overlap hides the
// dark edge between them.
void drawshades(QPainter* painter, const QRect& r, const QColor& outerlight, const QColor& outerdark,
                const QColor& innerlight, const QColor& innerdark, const QBrush& fill)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 2 || h < 2) return;
    painter->fillRect(QRect(x, y, w - 1, 1), outerlight);
    painter->fillRect(QRect(x, y, 1, h - 1), outerlight);
    painter->fillRect(QRect(x, y + h - 1, w, 1), outerdark);
    painter->fillRect(QRect(x + w - 1, y, 1, h), outerdark);
    if (w <= 4 || h <= 4) return;
    painter->fillRect(QRect(x + 1, y + 1, w - 3, 1), innerlight);
    painter->fillRect(QRect(x + 1, y + 1, 1, h - 3), innerlight);
    painter->fillRect(QRect(x + 1, y + h - 2, w - 2, 1), innerdark);
    painter->fillRect(QRect(x + w - 2, y + 1, 1, h - 2), innerdark);
    painter->fillRect(QRect(x + 2, y + 2, w - 4, h - 4), fill);
}

// A push button's raised or sunken panel, as the classic style draws it,
// for a screen whose pixels are smaller than the layout's; false where the
// style's own drawing is the one wanted.
bool drawscaledpanel(const QStyleOption* option, QPainter* painter)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button == nullptr || painter->device()->devicePixelRatio() == 1) return false;
    const QStyle::State state = option->state;
    const bool sunken = (state & (QStyle::State_Sunken | QStyle::State_On)) != 0;
    if ((button->features & QStyleOptionButton::DefaultButton) && (state & QStyle::State_Sunken)) return false;
    if ((state & (QStyle::State_Raised | QStyle::State_On | QStyle::State_Sunken)) == 0) return false;
    const QPalette& palette = option->palette;
    const QBrush fill = (!(state & QStyle::State_Sunken) && (state & QStyle::State_On))
                            ? QBrush(palette.light().color(), Qt::Dense4Pattern)
                            : palette.brush(QPalette::Button);
    if (sunken)
        drawshades(painter, option->rect, palette.shadow().color(), palette.light().color(), palette.dark().color(),
                   palette.button().color(), fill);
    else
        drawshades(painter, option->rect, palette.light().color(), palette.shadow().color(), palette.button().color(),
                   palette.dark().color(), fill);
    return true;
}

// The classic Windows look, less the icons that Qt puts on the buttons of
// its boxes (the classic boxes have none). The whole game has one; a menu
// bar whose leading blanks are narrowed has one of its own, with the width
// of its blanks.
class GameStyle : public QProxyStyle {
public:
    // Built into QtWidgets, so a static build has it too; on Windows it also
    // keeps the native style from drawing buttons over their face colours.
    // Qt's default style keeps a picture of each button face for every
    // palette it meets, and each window the game builds brings palettes of
    // its own: every leaderboard opened would leave its faces behind.
    explicit GameStyle(int blank = -1) : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))), blank_(blank) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuBarItem || item == nullptr || blank_ < 0)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const int natural = item->fontMetrics.horizontalAdvance(QLatin1Char(' '));
        const QSize narrowed(size.width() - leadingblanks(item->text) * (natural - blank_), size.height());
        return QProxyStyle::sizeFromContents(type, option, narrowed, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand && drawscaledpanel(option, painter)) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarEmptyArea) {
            QStyleOption active = *option;
            keepactive(active);
            // The line under a window's menu bar, one pixel of the layout
            // high whatever the screen's pixels.
            if (widget != nullptr && qobject_cast<const QMainWindow*>(widget->parentWidget()) != nullptr) {
                painter->fillRect(active.rect, active.palette.button());
                const QRect bottom(active.rect.left(), active.rect.bottom(), active.rect.width(), 1);
                painter->fillRect(bottom, active.palette.dark());
                return;
            }
            QProxyStyle::drawControl(element, &active, painter, widget);
            return;
        }
        const auto* original = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || original == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem item = *original;
        keepactive(item);
        if (blank_ < 0) {
            QProxyStyle::drawControl(element, &item, painter, widget);
            return;
        }
        // The item's panel as usual, then its caption after the narrowed
        // blanks, centred in what is left as the style centres it.
        QStyleOptionMenuItem panel = item;
        panel.text.clear();
        QProxyStyle::drawControl(element, &panel, painter, widget);
        const int blanks = leadingblanks(item.text);
        const QRect room = item.rect.adjusted(blanks * blank_, 0, 0, 0);
        proxy()->drawItemText(painter, room, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                              item.palette, (item.state & State_Enabled) != 0, item.text.mid(blanks),
                              QPalette::ButtonText);
    }

private:
    // The width of a menu bar's leading blanks, or -1 for the font's own.
    int blank_;

    // A menu bar looks the same whether its window is in front or not:
    // Windows' colours for an inactive menu (a grey caption) would make the
    // menus of a board behind the leaderboard look disabled.
    static void keepactive(QStyleOption& option)
    {
        if (option.palette.currentColorGroup() == QPalette::Inactive)
            option.palette.setCurrentColorGroup(QPalette::Active);
    }
};

} // namespace

void setmenublanks(QMenuBar* bar, int width)
{
    // A new style is the one way Qt offers to have a menu bar measure its
    // items again: it answers the change of style by laying them out anew.
    QStyle* before = bar->style();
    const bool hadown = before->parent() == bar;
    if (width < 0 && !hadown) return;
    QStyle* own = nullptr;
    if (width >= 0) {
        own = new GameStyle(width);
        own->setParent(bar);
    }
    bar->setStyle(own);
    if (hadown) delete before;
}

void usegamelook()
{
    QApplication::setStyle(new GameStyle);
    installfontsubstitutes();
    // Where no font is set, the desktop's face with its Chinese from the
    // same Kai face: no second Chinese face is pulled in by fallback
    // (megabytes of memory).
    QFont font = QApplication::font();
    font.setFamilies({QFontInfo(font).family(), QString::fromUtf8(kaifamily)});
    QApplication::setFont(font);
    QApplication::setFont(menufont(), "QMenuBar");
    QApplication::setFont(menufont(), "QMenu");
}

QFont kaifont(double points, bool bold)
{
    QFont font(QString::fromUtf8(kaifamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    // The Kai face's hinting programs cost more than a millisecond for each
    // size the windows use, before their first frame; its outlines need no
    // hinting at these sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont menufont(double scale)
{
    QFont font = kaifont(menupoints * scale);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont boxfont(double scale) { return kaifont(boxpoints * scale); }

int px(int twips, double scale)
{
    // Half up, as the integer form rounds.
    return static_cast<int>(std::floor(twips * scale / twipsperpixel + 0.5));
}

QRect twiprect(const QRect& twips, double scale)
{
    return {px(twips.x(), scale), px(twips.y(), scale), px(twips.width(), scale), px(twips.height(), scale)};
}

QFont formfont()
{
    // Without the face the Kai face stands in, which also has the Latin
    // letters and digits: no further Chinese face is pulled in by fallback
    // (megabytes of memory).
    // Drawn without smoothing, as Windows draws the face's own bitmaps at
    // this size: smoothed, the Kai face's thin strokes fade to a pale grey.
    QFont font;
    font.setFamilies({QString::fromUtf8(formfamily), QString::fromUtf8(formfamilyenglish), QString::fromUtf8(kaifamily)});
    font.setPointSizeF(formpoints);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void fillbackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void fillface(QAbstractButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

QIcon windowicon()
{
    // The desktop entry's icon, drawn for each size rather than scaled, in
    // the sizes a window's frame and task bar use. Every size is decoded and
    // sent to the X server as the first window is made: the larger ones,
    // which only launchers show (from the installed icons), would delay the
    // first frame by several milliseconds.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const int side : {16, 32, 48})
            sizes.addFile(QStringLiteral(":/icons/tessaro-%1.png").arg(side), QSize(side, side));
        return sizes;
    }();
    return icon;
}

} // namespace tessaro
