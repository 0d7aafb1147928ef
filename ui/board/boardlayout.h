// The five board windows as data: sizes, names, captions, geometry and fonts.
#pragma once

#include <array>

namespace tessaro {

// A rectangle in twips, in the order the layout tables give it: left, top;
// width × height.
struct Twips {
    int left, top, width, height;
};

struct LabelLayout {
    Twips place;
    double points;
};

// The start and pause buttons' font, unless a window sets its own.
inline constexpr double buttonpoints = 16.2;

// One board window. A row names every field, so that it reads like a row of
// the layout table and one figure can be changed without counting.
struct BoardLayout {
    int tiles;
    const char* formname;     // the window's name: Form1, form2, Form3 …
    const char* caption;      // "Tessaro3X3" …
    Twips client;             // the client area on the screen
    int firsttileleft;        // left edge of tile 0; tiles start 720 down
    LabelLayout movecaption;  // Label3 "移動次數:"
    LabelLayout moves;        // Label1
    LabelLayout timecaption;  // Label4 "經過時間:"
    LabelLayout time;         // Label2
    const char* pausename;
    Twips pause;
    double pausepoints = buttonpoints;
    const char* startname;
    Twips start;
    const char* kindmenuname = "mnukind";  // munkind in the first window
    // Spaces before the menu bar's captions: game type, scores, help, exit.
    int kindspaces, scorespaces, helpspaces, exitspaces;
};

extern const std::array<BoardLayout, 5> boardlayouts;

// The layout of the board with `tiles` tiles; one of the five counts.
const BoardLayout& layoutfor(int tiles);

} // namespace tessaro
