// The game's look.
#include "runtime/qt/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace tessaro {

void installfontsubstitutes()
{
    // TW-Kai follows the Taiwanese standard Kai forms, like the face the game
    // was drawn with; AR PL UKai TW is the second choice.
    QFont::insertSubstitutions(QString::fromUtf8(kaifamily), {QStringLiteral("TW-Kai"), QStringLiteral("AR PL UKai TW")});
}

void installgamefonts()
{
    installfontsubstitutes();
    QFont font = QApplication::font();
    font.setFamilies({QFontInfo(font).family(), QString::fromUtf8(kaifamily)});
    QApplication::setFont(font);
}

QFont kaifont(double points, bool bold)
{
    QFont font(QString::fromUtf8(kaifamily));
    font.setPointSizeF(points);
    font.setBold(bold);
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
    // A tiny 3×3 board in the tiles' green, its blank in the corner.
    constexpr int side = 32;
    constexpr int cell = 10;
    QPixmap picture(side, side);
    picture.fill(QColor(128, 64, 0));
    QPainter painter(&picture);
    for (int i = 0; i < 8; ++i) {
        const QRect tile(1 + (i % 3) * cell + 1, 1 + (i / 3) * cell + 1, cell - 2, cell - 2);
        painter.fillRect(tile, QColor(192, 255, 192));
    }
    painter.fillRect(QRect(1 + 2 * cell + 1, 1 + 2 * cell + 1, cell - 2, cell - 2), windowyellow);
    painter.end();
    return QIcon(picture);
}

} // namespace tessaro
