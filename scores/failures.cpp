// The reasons and messages of failed high-score files.
#include "scores/failures.h"

#include "runtime/numbers.h"

#include <cerrno>

namespace tessaro {

namespace {

// Turns an error code into a Chinese phrase by searching a fixed table, then wraps the phrase in a
// message for the player. The save and read messages both go through failurereason and fileline,
// so they differ only in their opening words and in the save's last line, that the high scores are
// unchanged. The table is constant, so calls share no changing state.
struct Reason {
    int code;  // a C error number
    const char* text;
};

constexpr int number(std::errc code) { return static_cast<int>(code); }

// The first match wins. Where two names share one number, as operation_not_supported and
// not_supported do on Linux, both rows carry the same text.
const Reason reasons[] = {
    {number(std::errc::no_space_on_device), "磁碟空間不足"},
#ifdef EDQUOT
    {EDQUOT, "已用完磁碟配額"},
#endif
    {number(std::errc::read_only_file_system), "磁碟是唯讀的"},
    {number(std::errc::permission_denied), "沒有存取這個檔案的權限"},
    {number(std::errc::operation_not_permitted), "沒有存取這個檔案的權限"},
    {number(std::errc::is_a_directory), "已有一個同名的資料夾"},
    {number(std::errc::not_a_directory), "路徑上有一個與資料夾同名的檔案"},
    {number(std::errc::no_such_file_or_directory), "找不到遊戲所在的資料夾"},
    {number(std::errc::filename_too_long), "檔案的路徑太長"},
    {number(std::errc::invalid_argument), "這不是一般的檔案"},
    {number(std::errc::no_such_device_or_address), "這不是一般的檔案"},
    {number(std::errc::too_many_symbolic_link_levels), "這是一個符號連結,遊戲不經由連結存取高分榜"},
    {number(std::errc::too_many_links), "這個檔案另有其他名稱,遊戲不會寫入它"},
    {number(std::errc::resource_unavailable_try_again), "另一個執行中的遊戲正在更新高分榜"},
    {number(std::errc::device_or_resource_busy), "檔案正被別的程式使用中"},
    {number(std::errc::too_many_files_open), "同時開啟的檔案太多"},
    {number(std::errc::too_many_files_open_in_system), "同時開啟的檔案太多"},
    {number(std::errc::no_lock_available), "這個磁碟不支援檔案鎖定"},
    {number(std::errc::operation_not_supported), "這個磁碟不支援這項檔案操作"},
    {number(std::errc::not_supported), "這個磁碟不支援這項檔案操作"},
    {number(std::errc::io_error), "磁碟讀寫錯誤"},
};

// Starts with the full stop that ends the reason, so the table's phrases carry none.
std::string fileline(const FileError& error) { return "。\n檔案:" + utf8path(error.file()); }

} // namespace

std::string failurereason(std::error_code code)
{
    // Equality needs the same category as well as the same number; a code of another category
    // falls through to the numbered text.
    for (const Reason& reason : reasons)
        if (code == std::error_code(reason.code, std::generic_category())) return reason.text;
    return "系統錯誤 " + plainnum(code.value());
}

std::string failurereason(const FileError& error)
{
    // Folders are made from the first missing one down, inside one that is
    // there: "no such file" then means that this place takes no new folders
    // (/proc, say), not that the game's folder is missing.
    if (error.step() == FileStep::makefolder && error.code() == std::errc::no_such_file_or_directory)
        return "這裡不能建立資料夾";
    return failurereason(error.code());
}

std::string notsavedtext(const FileError& error)
{
    return "無法儲存分數:" + failurereason(error) + fileline(error) + "\n高分榜沒有變更。";
}

std::string notreadtext(const FileError& error)
{
    return "無法讀取高分榜:" + failurereason(error) + fileline(error);
}

} // namespace tessaro
