// The high-score update: the name box, the scratch file and the table's write.
#include "scores/store.h"

#include "runtime/codepage.h"
#include "runtime/terms.h"

#include <algorithm>

namespace tessaro {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view lineend = "\r\n";
constexpr std::size_t linesperrow = 3;

// A stored field may hold line breaks when its file was damaged; in the
// scratch file they would shift every line after them.
std::string oneline(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void addline(std::string& bytes, std::string_view text)
{
    bytes += encode950(text);
    bytes += lineend;
}

void addrow(std::string& bytes, const ScoreRecord& row)
{
    addline(bytes, row.pname);
    addline(bytes, spacednum(row.pscore));
    addline(bytes, row.pdate);
}

std::vector<std::string> splitlines(std::string_view bytes, std::size_t most)
{
    std::vector<std::string> lines;
    while (!bytes.empty() && lines.size() < most) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(decode950(line));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    lines.resize(most);
    return lines;
}

std::string today(const Clock& clock) { return datetext(clock.today()); }

// Writes the scratch file, reads it back and deletes it; the bytes read back.
// On any failure the scratch file is removed again.
std::string throughscratch(const fs::path& scratch, const std::string& bytes, const FaultHook& fault)
{
    try {
        writefile(scratch, bytes, fault);
        const auto back = readfile(scratch, wholefile, fault);
        // What comes back must be what went out, or the table would be built
        // from damaged text.
        if (back != bytes) throw FileError(scratch, FileStep::read, std::make_error_code(std::errc::io_error));
        removefile(scratch, fault);
        return *back;
    } catch (const FileError&) {
        try {
            removefile(scratch, fault);
        } catch (const FileError&) {
            // A folder of that name is not ours to remove; the first error is the one to report.
        }
        throw;
    }
}

// The first solved game of a size. The file is written only once the name
// box has closed, so leaving the game with the box open leaves no file.
void newtable(const fs::path& table, std::int16_t score, const ScoreServices& services)
{
    const std::string name = services.dialogs.input(firstprompt, scoretitle, defaultname);
    const ScoreRecord first{fixed10(cleanname(name)), score, today(services.clock)};
    replacefile(table, encodetable({first}), services.fault);
}

void updatetable(const fs::path& table, std::string_view stored, std::int16_t score, const ScoreServices& services)
{
    const std::vector<ScoreRecord> rows = decodetable(stored);
    const std::optional<std::size_t> place = placefor(rows, score);
    ScoreRecord entered;
    if (place) {
        const std::string name = services.dialogs.input(congratsprompt, scoretitle, defaultname);
        entered = {cleanname(name), score, today(services.clock)};
    }
    const fs::path scratch = services.programdir / scratchname;
    const std::string back = throughscratch(scratch, interchange(rows, place, entered), services.fault);
    replacefile(table, encodetable(readinterchange(back)), services.fault);
}

std::string reasonof(std::error_code code)
{
    struct Reason {
        std::errc code;
        const char* text;
    };
    static constexpr Reason reasons[] = {
        {std::errc::no_space_on_device, "磁碟空間不足"},
        {std::errc::read_only_file_system, "磁碟是唯讀的"},
        {std::errc::permission_denied, "沒有存取這個檔案的權限"},
        {std::errc::operation_not_permitted, "沒有存取這個檔案的權限"},
        {std::errc::is_a_directory, "已有一個同名的資料夾"},
        {std::errc::not_a_directory, "路徑上有一個與資料夾同名的檔案"},
        {std::errc::no_such_file_or_directory, "找不到遊戲所在的資料夾"},
        {std::errc::invalid_argument, "這不是一般的檔案"},
        {std::errc::io_error, "磁碟讀寫錯誤"},
    };
    for (const Reason& reason : reasons)
        if (code == reason.code) return reason.text;
    return "系統錯誤 " + plainnum(code.value());
}

} // namespace

void savescore(std::int16_t score, int tiles, const ScoreServices& services)
{
    const fs::path table = scorefile(services.programdir, tiles);
    try {
        // A table is 220 bytes; a longer file is read no further.
        const std::optional<std::string> stored = readfile(table, tablebytes, services.fault);
        if (stored) updatetable(table, *stored, score, services);
        else newtable(table, score, services);
    } catch (const FileError& error) {
        services.dialogs.message(notsavedtext(error), scoretitle, BoxStyle::Exclamation);
    }
}

std::optional<std::vector<ScoreRecord>> loadtable(const fs::path& folder, int tiles)
{
    const std::optional<std::string> stored = readfile(scorefile(folder, tiles), tablebytes);
    if (!stored) return std::nullopt;
    return decodetable(*stored);
}

std::optional<std::size_t> placefor(const std::vector<ScoreRecord>& rows, std::int16_t score)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].pscore < score) return row;
    return std::nullopt;
}

std::string cleanname(std::string_view typed) { return std::string(typed.substr(0, typed.find_first_of("\r\n"))); }

std::string interchange(const std::vector<ScoreRecord>& rows, std::optional<std::size_t> place,
                        const ScoreRecord& newrow)
{
    std::string bytes;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (place == row) addrow(bytes, {cleanname(newrow.pname), newrow.pscore, newrow.pdate});
        addrow(bytes, {oneline(rows[row].pname), rows[row].pscore, oneline(rows[row].pdate)});
    }
    return bytes;
}

std::vector<ScoreRecord> readinterchange(std::string_view bytes)
{
    const std::vector<std::string> lines = splitlines(bytes, tablerows * linesperrow);
    std::vector<ScoreRecord> rows;
    for (std::size_t first = 0; first < lines.size(); first += linesperrow)
        rows.push_back({fixed10(lines[first]), saturate16(numvalue(lines[first + 1])), fixed10(lines[first + 2])});
    return rows;
}

std::string notsavedtext(const FileError& error)
{
    return "無法儲存分數:" + reasonof(error.code()) + "。\n檔案:" + utf8path(error.file()) + "\n高分榜沒有變更。";
}

} // namespace tessaro
