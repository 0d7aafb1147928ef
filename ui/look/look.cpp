// The game's look.
#include "ui/look/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QVariant>
#include <QWidget>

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

int leadingblanks(const QString& text)
{
    int count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char(' ')) ++count;
    return count;
}

// The narrowed blank width a menu bar asks for, or -1 for none.
int narrowblank(const QWidget* widget)
{
    if (widget == nullptr) return -1;
    const QVariant width = widget->property(blankwidthproperty);
    return width.isValid() ? width.toInt() : -1;
}

// The classic Windows look, less the icons that Qt puts on the buttons of
// its boxes (the classic boxes have none), and with a menu bar's leading
// blanks as narrow as the bar asks.
class GameStyle : public QProxyStyle {
public:
    // Built into QtWidgets, so a static build has it too; on Windows it also
    // keeps the native style from drawing buttons over their face colours.
    // Qt's default style keeps a picture of each button face for every
    // palette it meets, and each window the game builds brings palettes of
    // its own: every leaderboard opened would leave its faces behind.
    GameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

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
        const int blank = narrowblank(widget);
        if (type != CT_MenuBarItem || item == nullptr || blank < 0)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const int natural = item->fontMetrics.horizontalAdvance(QLatin1Char(' '));
        const QSize narrowed(size.width() - leadingblanks(item->text) * (natural - blank), size.height());
        return QProxyStyle::sizeFromContents(type, option, narrowed, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarEmptyArea) {
            QStyleOption active = *option;
            keepactive(active);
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
        const int blank = narrowblank(widget);
        if (blank < 0) {
            QProxyStyle::drawControl(element, &item, painter, widget);
            return;
        }
        // The item's panel as usual, then its caption after the narrowed
        // blanks, centred in what is left as the style centres it.
        QStyleOptionMenuItem panel = item;
        panel.text.clear();
        QProxyStyle::drawControl(element, &panel, painter, widget);
        const int blanks = leadingblanks(item.text);
        const QRect room = item.rect.adjusted(blanks * blank, 0, 0, 0);
        proxy()->drawItemText(painter, room, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                              item.palette, (item.state & State_Enabled) != 0, item.text.mid(blanks),
                              QPalette::ButtonText);
    }

private:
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

void usegamelook()
{
    QApplication::setStyle(new GameStyle);
    installfontsubstitutes();
    // Where no font is set (the leaderboard's size buttons), a window's own
    // default, the same on every desktop.
    QApplication::setFont(formfont());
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

QFont menufont()
{
    QFont font = kaifont(menupoints);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont boxfont() { return kaifont(boxpoints); }

QFont formfont()
{
    // Windows knows the face by its Chinese name on its Traditional Chinese
    // setting and by its English one elsewhere. Without it the Kai face
    // stands in, which also has the Latin letters and digits: no further
    // Chinese face is pulled in by fallback (megabytes of memory).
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

void placeclient(QWidget* window, int menuheight, const QRect& client)
{
    window->setGeometry(client.x(), client.y() - menuheight, client.width(), client.height() + menuheight);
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
