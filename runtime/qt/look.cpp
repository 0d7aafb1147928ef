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
    // A Windows without any Kai face (a Western one without the optional
    // Chinese fonts, or Wine) still has its own Chinese interface faces:
    // better another style than boxes.
    QFont::insertSubstitutions(QString::fromUtf8(kaifamily),
                               {QStringLiteral("TW-Kai"), QStringLiteral("AR PL UKai TW"), QStringLiteral("DFKai-SB"),
                                QStringLiteral("Microsoft JhengHei"), QStringLiteral("PMingLiU"),
                                QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
}

void usegamelook()
{
    // Qt's built-in "Windows" style, the classic look the game comes from.
    // Qt's default style keeps a picture of each button face for every
    // palette it meets, and each window the game builds brings palettes of
    // its own: every leaderboard opened would leave its faces behind.
    QApplication::setStyle(QStringLiteral("Windows"));
    // Menus and boxes keep the desktop's face for Latin text and spaces, and
    // no second Chinese face is pulled in by fallback (megabytes of memory,
    // and wider menus).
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
