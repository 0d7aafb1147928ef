// The high-score update: the name box, the scratch file and the table's write.
#include "scores/store.h"

#include "runtime/codepage.h"
#include "scores/failures.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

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
    addline(bytes, row.name);
    addline(bytes, spacednum(row.score));
    addline(bytes, row.date);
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

// Removes the scratch file after a failure; the failure is the one to tell.
void dropscratch(const fs::path& scratch, const FaultHook& fault)
{
    try {
        removefile(scratch, fault);
    } catch (const FileError&) {
        // A folder of that name is not ours to remove.
    }
}

// Writes the scratch file, reads it back and deletes it; the bytes read back.
// Once the scratch file is the game's own, every failure removes it again.
std::string throughscratch(const fs::path& scratch, const std::string& bytes, const FaultHook& fault)
{
    try {
        writefile(scratch, bytes, fault);
    } catch (const FileError& error) {
        // What could not be opened as a plain file of its own is not the
        // game's: a planted link, pipe or second name stays for the player
        // to see.
        if (error.step() != FileStep::open && error.step() != FileStep::check) dropscratch(scratch, fault);
        throw;
    }
    try {
        const auto back = readfile(scratch, wholefile, fault);
        // What comes back must be what went out, or the table would be built
        // from damaged text.
        if (back != bytes) throw FileError(scratch, FileStep::read, std::make_error_code(std::errc::io_error));
        removefile(scratch, fault);
        return *back;
    } catch (const FileError&) {
        dropscratch(scratch, fault);
        throw;
    }
}

// The name box, shown before anything is locked or written: a player may
// leave it open as long as they like.
std::string askname(std::string_view prompt, const ScoreServices& services)
{
    return services.dialogs.input(prompt, scoretitle, defaultname);
}

// The folder the tables are written to. The player's data folder is made on
// the first save; the program's folder is never made.
void makeownfolder(const ScoreServices& services)
{
    if (services.folders.beside) makefolders(services.folders.own, services.fault);
}

// The folder's lock, waited for without stopping the game: another copy of
// the game holds it only while it writes, so a wait is short unless that
// copy is stuck.
FileLock takelock(const ScoreServices& services)
{
    const fs::path path = services.folders.own / lockname;
    std::optional<FileLock> lock = trylockfile(path, services.fault);
    if (!lock) {
        services.dialogs.wait(waitingtext, scoretitle, [&] {
            lock = trylockfile(path, services.fault);
            return lock.has_value();
        }, services.lockpatience);
    }
    if (!lock) throw FileError(path, FileStep::lock, std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::move(*lock);
}

// The first table of a size, with the new row on top. The file is written
// only once the name box has closed, so leaving the game with the box open
// leaves no file.
void newtable(const fs::path& table, std::int16_t score, const std::string& name, const ScoreServices& services)
{
    const ScoreRecord first{fixed10(cleanname(name)), score, today(services.clock)};
    replacefile(table, encodetable({first}), services.fault);
}

// An update of a stored table through the scratch file; the score goes in
// where it beats a row of the table as it is now, when a name was asked.
void updatetable(const fs::path& table, const std::vector<ScoreRecord>& rows, std::int16_t score,
                 const std::optional<std::string>& name, const ScoreServices& services)
{
    const std::optional<std::size_t> place = name ? placefor(rows, score) : std::nullopt;
    ScoreRecord entered;
    if (place) entered = {cleanname(*name), score, today(services.clock)};
    const fs::path scratch = services.folders.own / scratchname;
    const std::string back = throughscratch(scratch, interchange(rows, place, entered), services.fault);
    replacefile(table, encodetable(readinterchange(back)), services.fault);
}

// Everything between reading the table afresh and replacing it, under the
// folder's lock: another copy of the game saving meanwhile waits, and then
// finds this score in the table.
void writeunderlock(std::int16_t score, int tiles, const std::optional<std::string>& name,
                    const ScoreServices& services)
{
    makeownfolder(services);
    const FileLock lock = takelock(services);
    const fs::path table = scorefile(services.folders.own, tiles);
    // New files of saves that were stopped midway; no save is under way now.
    removeleftovers(table);
    const std::optional<std::vector<ScoreRecord>> stored = loadtable(services.folders, tiles, services.fault);
    if (stored) updatetable(table, *stored, score, name, services);
    else if (name) newtable(table, score, *name, services);
}

} // namespace

void savescore(std::int16_t score, int tiles, const ScoreServices& services)
{
    try {
        // The table as it is before the name box decides the box's prompt;
        // it is read again once the name is known.
        const std::optional<std::vector<ScoreRecord>> seen = loadtable(services.folders, tiles, services.fault);
        std::optional<std::string> name;
        if (!seen) name = askname(firstprompt, services);
        else if (placefor(*seen, score)) name = askname(congratsprompt, services);
        writeunderlock(score, tiles, name, services);
    } catch (const FileError& error) {
        services.dialogs.message(notsavedtext(error), scoretitle, BoxStyle::Exclamation);
    }
}

std::optional<std::vector<ScoreRecord>> loadtable(const TableFolders& folders, int tiles, const FaultHook& fault)
{
    const fs::path table = readablescorefile(folders, tiles);
    std::optional<std::string> stored;
    try {
        // A table is 220 bytes; a longer file is read no further, and a short
        // or damaged one gives what it holds, blank rows after it.
        stored = readfile(table, tablebytes, fault);
    } catch (const FileError&) {
        // One beside an installed program that its player cannot use (not
        // theirs to read, a link) is no table of theirs, and they cannot
        // mend that folder: their own first table takes its place.
        if (table != scorefile(folders.own, tiles)) return std::nullopt;
        throw;
    }
    if (!stored) return std::nullopt;
    return decodetable(*stored);
}

std::optional<std::size_t> placefor(const std::vector<ScoreRecord>& rows, std::int16_t score)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].score < score) return row;
    return std::nullopt;
}

std::string cleanname(std::string_view typed)
{
    const std::string_view line = typed.substr(0, typed.find_first_of("\r\n"));
    std::string name;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        // C0 controls and DEL; C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
        if (byte < 0x20 || byte == 0x7F) continue;
        if (byte == 0xC2 && at + 1 < line.size()) {
            const auto next = static_cast<unsigned char>(line[at + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++at;
                continue;
            }
        }
        name += line[at];
    }
    return name;
}

std::string interchange(const std::vector<ScoreRecord>& rows, std::optional<std::size_t> place,
                        const ScoreRecord& newrow)
{
    std::string bytes;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (place == row) addrow(bytes, {cleanname(newrow.name), newrow.score, newrow.date});
        addrow(bytes, {oneline(rows[row].name), rows[row].score, oneline(rows[row].date)});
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

} // namespace tessaro
