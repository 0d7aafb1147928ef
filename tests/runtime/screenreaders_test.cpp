// Windows' screen readers are handed the game's words as UI Automation
// notifications of the window, only when one listens.
#include "runtime/screenreaders.h"
#include "tests/support/fakeuia.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

constexpr std::uintptr_t window = 0x2a0c;
const std::u16string move = u"6，空格在第2列第3欄，12次";

TEST(ScreenReaders, AListeningReaderIsHandedTheWordsForTheWindowAsAFinishedAction)
{
    testing::FakeUia uia;
    notifyscreenreaders(window, move);
    notifyscreenreaders(window, u"不能移動");
    ASSERT_EQ(uia.said.size(), 2U);
    EXPECT_EQ(uia.said[0].window, window);
    EXPECT_EQ(uia.said[0].words, move);
    EXPECT_EQ(uia.said[1].words, u"不能移動");
    // ActionCompleted, and of words said quickly only the newest.
    EXPECT_EQ(uia.said[0].kind, 2);
    EXPECT_EQ(uia.said[0].processing, 3);
    EXPECT_EQ(uia.said[0].activity, u"Tessaro");
    EXPECT_EQ(uia.providersheld(), 0) << "the window's provider was not released";
}

TEST(ScreenReaders, NothingIsHandedOverWhereNoneListensOrNothingCanBe)
{
    struct Case {
        const char* what;
        bool listening;
        HRESULT provider;
        std::uintptr_t window;
        std::u16string words;
        int providersasked;
    };
    const Case cases[] = {
        {"no screen reader listens", false, S_OK, window, move, 0},
        {"the window has no provider", true, E_FAIL, window, move, 1},
        {"a window not yet on the screen", true, S_OK, 0, move, 0},
        {"no words", true, S_OK, window, u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FakeUia uia;
        uia.listening = c.listening;
        uia.providerresult = c.provider;
        notifyscreenreaders(c.window, c.words);
        EXPECT_TRUE(uia.said.empty());
        EXPECT_EQ(uia.providersasked, c.providersasked);
        EXPECT_EQ(uia.providersheld(), 0);
    }
}

TEST(ScreenReaders, AWindowsWithoutTheNotificationCallSaysNothingAndGoesOn)
{
    // The system's own calls: Wine and Windows before 10 1709 lack the
    // notification; where it exists no reader listens in a test run.
    useuiacalls(nullptr);
    notifyscreenreaders(window, move);
    UiaCalls missing{nullptr, nullptr, nullptr};
    useuiacalls(&missing);
    notifyscreenreaders(window, move);
    useuiacalls(nullptr);
}

} // namespace
} // namespace tessaro
