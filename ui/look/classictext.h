// Text drawn the way the game's classic labels draw it.
// Blanks after the text do not move it, a line too wide for its box is
// narrowed rather than cut, and a minus is as short as a digit.
#pragma once

#include <QLabel>
#include <QStringList>

class QPainter;

namespace tessaro {

// Draws `text` in `box` with the painter's font and pen. Lines break at LF;
// with `wrap` they also break at the box's width, after a blank, never
// inside a word and never beside a number, which stays with the words
// around it; otherwise a line wider than the box is narrowed until it fits.
void drawclassictext(QPainter& painter, const QRect& box, Qt::Alignment alignment, bool wrap, const QString& text);
// The lines that text breaks into at that width, each without the blanks
// that end it.
QStringList classiclines(const QFont& font, int width, const QString& text);
// The height that text takes in a box of that width.
int classictextheight(const QFont& font, int width, bool wrap, const QString& text);

// A label that draws its text as above; its text stays as given, blanks and
// all, for whoever reads it.
class ClassicLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws a label that someone else made (inside a message box) as above.
void drawasclassic(QLabel* label);

} // namespace tessaro
