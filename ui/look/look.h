// The game's look: its Kai font, colours, layout units and window icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

class QWidget;
class QAbstractButton;
class QMenuBar;

namespace tessaro {

// The font family every window asks for. Where it is missing (on Linux it
// always is) Qt substitutes an installed Kai face of the same style.
inline constexpr const char* kaifamily = "標楷體";

// Maps the game's font to the Kai faces we install; without it Qt would fall
// back to a face with no Chinese glyphs. Call once before the first window.
void installfontsubstitutes();

// The whole game's look, the same for the player and for the tests: the
// classic Windows style, which fills button faces flat with their colour and
// puts a frame's caption on its border, and the font substitutes. Call once,
// after the QApplication is made and before the first window.
void usegamelook();

QFont kaifont(double points, bool bold = false);

// The menus' font: the Kai face at the size of the board labels, drawn
// without smoothing like a classic menu, so it reads as dark as the labels;
// at a scale, its size multiplied.
QFont menufont(double scale = 1.0);
// The bar draws the blanks that lead its captions `width` pixels wide, and
// measures its items again; the captions themselves keep their blanks, for
// whoever reads them. A width below 0 gives the blanks of the bar's font.
void setmenublanks(QMenuBar* bar, int width);

// The message and input boxes' font: the Kai face alone, for the digits and
// Latin letters as well as the Chinese.
QFont boxfont(double scale = 1.0);

// The font of a form's control that sets none, as a Traditional Chinese
// Windows gives it: 新細明體 (PMingLiU) 9 pt, or where that face is missing
// the game's Kai face and its stand-ins. The leaderboard's size buttons
// show it.
QFont formfont();

// The layout is laid out in twips; 15 twips make one pixel at 96 dpi.
inline constexpr int twipsperpixel = 15;
constexpr int px(int twips) { return (twips + twipsperpixel / 2) / twipsperpixel; }
constexpr QRect twiprect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}
// The same in a window shrunk by `scale` (at 1, exactly the above).
int px(int twips, double scale);
QRect twiprect(const QRect& twips, double scale);

// The light yellow that fills the game's windows and labels.
inline const QColor windowyellow{255, 255, 192};
// The light green of the tiles, on the boards and in the leaderboard's banner.
inline const QColor tileface{192, 255, 192};

// Fills a widget's background with a colour.
void fillbackground(QWidget* widget, const QColor& colour);
// Draws a button filled with its face colour.
void fillface(QAbstractButton* button, const QColor& colour);

// The game's own window icon, the same as its desktop entry's.
QIcon windowicon();

} // namespace tessaro
