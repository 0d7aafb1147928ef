// One board window shown on the screen, dealt the ordered (solved) board.
#pragma once

#include "core/gamestate.h"
#include "tests/support/scriptedrandom.h"
#include "ui/board/boardwindow.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tessaro::testing {

// The tiles read 1 to N with the blank bottom-right.
struct Shown {
    explicit Shown(int tiles) : random(tiles), board(layoutfor(tiles), shared, random)
    {
        board.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&board));
    }
    GameState shared;
    OrderedDeals random;
    BoardWindow board;
};

} // namespace tessaro::testing
