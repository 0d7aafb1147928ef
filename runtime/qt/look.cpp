// The game's look.
#include "runtime/qt/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

namespace tessaro {

void installfontsubstitutes()
{
    // TW-Kai follows the Taiwanese standard Kai forms, like the face the game
    // was drawn with; AR PL UKai TW is the second choice. Windows outside its
    // Traditional Chinese setting knows the face only by its English name.
    QFont::insertSubstitutions(QString::fromUtf8(kaifamily),
                               {QStringLiteral("TW-Kai"), QStringLiteral("AR PL UKai TW"), QStringLiteral("DFKai-SB")});
}

void installgamefonts()
{
    installfontsubstitutes();
    QFont font = QApplication::font();
    font.setFamilies({QFontInfo(font).family(), QString::fromUtf8(kaifamily)});
    QApplication::setFont(font);
}

void installgamestyle() { QApplication::setStyle(QStringLiteral("Windows")); }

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
    // The desktop entry's icon, drawn for each size rather than scaled.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const int side : {16, 32, 48, 64, 128, 256})
            sizes.addFile(QStringLiteral(":/icons/tessaro-%1.png").arg(side), QSize(side, side));
        return sizes;
    }();
    return icon;
}

} // namespace tessaro
