// The five board windows' table.
#include "ui/board/boardlayout.h"

#include <stdexcept>

namespace tessaro {

// Holds the measurements and names from which BoardWindow builds each board, and finds a row by
// its tile count. Row order matters: BoardWindow::buildmenu() pairs the rows with F1 to F5 in
// turn, so moving a row changes its key. Tiles have no places here, only a left edge; they step by
// 1200 twips from 720 down, and the buttons must clear them. On the first board three rows of
// tiles end at 720 + 3 × 1200 + 12 = 4332, above the buttons at 4680. Fields a row leaves out take
// BoardLayout's defaults, as pausepoints does in all but the first.
const std::array<BoardLayout, 5> boardlayouts{{
    {
        .tiles = 8,
        .formname = "Form1",
        .caption = "Tessaro3X3",
        .client = {5028, 3516, 5352, 5700},
        .firsttileleft = 840,
        .movecaption = {.place = {120, 120, 1092, 372}, .points = 12},
        .moves = {.place = {1320, 120, 852, 372}, .points = 13.8},
        .timecaption = {.place = {3000, 120, 1092, 372}, .points = 12},
        .time = {.place = {4200, 120, 1932, 372}, .points = 13.8},
        .pausename = "Command11",
        .pause = {480, 4680, 1092, 612},
        .pausepoints = 18,
        .startname = "Command10",
        .start = {3000, 4680, 1692, 612},
        .kindmenuname = "munkind",
        .kindspaces = 5, .scorespaces = 10, .helpspaces = 10, .exitspaces = 10,
    },
    {
        .tiles = 15,
        .formname = "form2",
        .caption = "Tessaro4X4",
        .client = {4404, 3240, 6000, 7056},
        .firsttileleft = 480,
        .movecaption = {.place = {240, 120, 1092, 372}, .points = 12},
        .moves = {.place = {1440, 120, 1332, 372}, .points = 12},
        .timecaption = {.place = {3600, 120, 1092, 372}, .points = 12},
        .time = {.place = {4800, 120, 1452, 372}, .points = 12},
        .pausename = "Command18",
        .pause = {960, 6000, 1212, 612},
        .startname = "Command17",
        .start = {3360, 6000, 1692, 612},
        .kindspaces = 5, .scorespaces = 12, .helpspaces = 14, .exitspaces = 14,
    },
    {
        .tiles = 24,
        .formname = "Form3",
        .caption = "Tessaro5X5",
        .client = {4200, 2772, 6888, 8064},
        .firsttileleft = 360,
        .movecaption = {.place = {480, 120, 1212, 372}, .points = 12},
        .moves = {.place = {1800, 120, 1092, 372}, .points = 12},
        .timecaption = {.place = {3840, 120, 1212, 492}, .points = 12},
        .time = {.place = {5160, 120, 1572, 492}, .points = 12},
        .pausename = "Command27",
        .pause = {720, 7080, 1212, 732},
        .startname = "Command26",
        .start = {4440, 7080, 1692, 732},
        .kindspaces = 5, .scorespaces = 18, .helpspaces = 18, .exitspaces = 18,
    },
    {
        .tiles = 35,
        .formname = "Form4",
        .caption = "Tessaro6X6",
        .client = {3708, 2028, 8100, 9396},
        .firsttileleft = 360,
        .movecaption = {.place = {480, 120, 1332, 372}, .points = 13.8},
        .moves = {.place = {1920, 120, 1092, 372}, .points = 13.8},
        .timecaption = {.place = {4680, 120, 1332, 372}, .points = 13.8},
        .time = {.place = {6120, 120, 1572, 372}, .points = 13.8},
        .pausename = "Command38",
        .pause = {840, 8280, 1092, 732},
        .startname = "Command37",
        .start = {5400, 8280, 1812, 732},
        .kindspaces = 5, .scorespaces = 21, .helpspaces = 27, .exitspaces = 27,
    },
    {
        .tiles = 48,
        .formname = "Form5",
        .caption = "Tessaro7X7",
        .client = {2628, 2100, 9288, 10548},
        .firsttileleft = 360,
        .movecaption = {.place = {720, 120, 1092, 372}, .points = 12},
        .moves = {.place = {1800, 120, 972, 372}, .points = 12},
        .timecaption = {.place = {6720, 120, 1092, 372}, .points = 12},
        .time = {.place = {7800, 120, 1452, 372}, .points = 12},
        .pausename = "Command51",
        .pause = {600, 9600, 1212, 732},
        .startname = "Command50",
        .start = {6600, 9600, 1812, 732},
        .kindspaces = 10, .scorespaces = 31, .helpspaces = 36, .exitspaces = 36,
    },
}};

// The count leaves out the blank cell, so the 3 × 3 board is asked for as 8, while 9 throws. The
// reference is to the row in boardlayouts itself, which lasts as long as the program, so a caller
// may keep it.
const BoardLayout& layoutfor(int tiles)
{
    // No two rows share a count, so the first match is the sole one and row order has no bearing
    // on this search.
    for (const BoardLayout& layout : boardlayouts)
        if (layout.tiles == tiles) return layout;
    // There is no row to refer to for another count, and throwing keeps a window from being built
    // on some other board's measurements.
    throw std::invalid_argument("no board has that many tiles");
}

} // namespace tessaro
