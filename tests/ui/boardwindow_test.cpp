// Board windows as real widgets, headless.
#include "tests/support/fakedialogs.h"
#include "tests/support/scriptedrandom.h"
#include "ui/boardwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(BoardWindowSmoke, Builds)
{
    GameState shared;
    testing::OrderedDeals random(8);
    BoardWindow window(layoutfor(8), shared, random);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaro3X3"));
}

} // namespace
} // namespace tessaro
