// What the player hears once a won game's score is settled.
#include "scores/savewords.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(SaveWords, WhereTheRowWentOrWhyNot)
{
    struct Case {
        SaveResult result;
        const char* heard;
    };
    const Case cases[] = {
        {{SaveResult::Kind::entered, 1, {}}, "第1名，已存入高分榜"},
        {{SaveResult::Kind::entered, 3, {}}, "第3名，已存入高分榜"},
        {{SaveResult::Kind::entered, 10, {}}, "第10名，已存入高分榜"},
        {{SaveResult::Kind::notentered, 0, {}}, "未進入前10名"},
        // The reason as its box showed it, word for word.
        {{SaveResult::Kind::failed, 0, "無法儲存分數:磁碟空間不足。\n檔案:/home/p/userscore3\n高分榜沒有變更。"},
         "無法儲存分數:磁碟空間不足。\n檔案:/home/p/userscore3\n高分榜沒有變更。"},
    };
    for (const Case& c : cases) EXPECT_EQ(aftersave(c.result), c.heard);
}

} // namespace
} // namespace tessaro
