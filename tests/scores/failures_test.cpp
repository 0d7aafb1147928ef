// The player's words for every way a high-score file can fail.
#include "scores/failures.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Codes that come to the same thing for a player share one reason, as EACCES and EPERM do.
TEST(FailureReason, EveryKnownFailureHasItsOwnWords)
{
    struct Case {
        int code;
        const char* reason;
    };
    // EOPNOTSUPP and ENOTSUP are one number on Linux, so their rows must keep the same words.
    // EDQUOT is not in standard C++, hence its guard.
    const Case cases[] = {
        {ENOSPC, "磁碟空間不足"},
#ifdef EDQUOT
        {EDQUOT, "已用完磁碟配額"},
#endif
        {EROFS, "磁碟是唯讀的"},
        {EACCES, "沒有存取這個檔案的權限"},
        {EPERM, "沒有存取這個檔案的權限"},
        {EISDIR, "已有一個同名的資料夾"},
        {ENOTDIR, "路徑上有一個與資料夾同名的檔案"},
        {ENOENT, "找不到遊戲所在的資料夾"},
        {ENAMETOOLONG, "檔案的路徑太長"},
        {EINVAL, "這不是一般的檔案"},
        {ENXIO, "這不是一般的檔案"},
        {ELOOP, "這是一個符號連結,遊戲不經由連結存取高分榜"},
        {EMLINK, "這個檔案另有其他名稱,遊戲不會寫入它"},
        {EAGAIN, "另一個執行中的遊戲正在更新高分榜"},
        {ECANCELED, "您停止了等候另一個遊戲更新高分榜"},
        {EBUSY, "檔案正被別的程式使用中"},
        {EMFILE, "同時開啟的檔案太多"},
        {ENFILE, "同時開啟的檔案太多"},
        {ENOLCK, "這個磁碟不支援檔案鎖定"},
        {EOPNOTSUPP, "這個磁碟不支援這項檔案操作"},
        {ENOTSUP, "這個磁碟不支援這項檔案操作"},
        {EIO, "磁碟讀寫錯誤"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failurereason(std::error_code(c.code, std::generic_category())), c.reason) << c.code;
}

TEST(FailureReason, AnUnknownFailureGivesTheSystemsNumber)
{
    // EXDEV has no row in the table above, so it falls through to the number. That number is the
    // platform's own, 18 on Linux, so the expected text is built from the macro.
    EXPECT_EQ(failurereason(std::error_code(EXDEV, std::generic_category())), "系統錯誤 " + std::to_string(EXDEV));
}

TEST(FailureMessage, SavingAndReadingNameTheReasonAndTheFile)
{
    const fs::path file = fs::path("遊戲") / "userscore3";
    // Both messages get this same write error, so "save" or "read" in the wording comes from the
    // function called, not from the step.
    const FileError error(file, FileStep::write, std::error_code(ENOSPC, std::generic_category()));
    EXPECT_EQ(notsavedtext(error), "無法儲存分數:磁碟空間不足。\n檔案:" + utf8path(file) + "\n高分榜沒有變更。");
    EXPECT_EQ(notreadtext(error), "無法讀取高分榜:磁碟空間不足。\n檔案:" + utf8path(file));
}

} // namespace
} // namespace tessaro
