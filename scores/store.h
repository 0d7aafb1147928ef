// Updates of the high-score tables on disk: the name box, the scratch file
// "temp.txt", and a table written whole or not at all, one game at a time.
#pragma once

#include "runtime/clock.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "scores/places.h"
#include "scores/record.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

inline constexpr const char* scoretitle = "高分榜";
inline constexpr const char* defaultname = "Torvelin";
inline constexpr const char* scratchname = "temp.txt";
// Held by the game that updates a table of the folder; copies of the game
// sharing the folder wait for each other there.
inline constexpr const char* lockname = "userscore.lock";
// The wait box's text while another copy of the game holds the lock.
inline constexpr const char* waitingtext = "另一個執行中的遊戲正在更新高分榜,請稍候……";
inline const std::string firstprompt = boxlines({"您是第一位玩家", "請輸入您的姓名後按確定"});
inline const std::string congratsprompt =
    boxlines({"恭喜您!", "您可以名列智高手快排行榜前10名", "請輸入您的姓名後按確定"});

// What an update of a table takes from outside.
struct ScoreServices {
    TableFolders folders;
    Dialogs& dialogs;
    const Clock& clock;
    // Fails chosen file steps in tests; the game passes none.
    FaultHook fault = {};
    // How long a save waits for another copy of the game to finish its own;
    // the windows go on meanwhile (Dialogs::wait).
    std::chrono::milliseconds lockpatience = std::chrono::seconds(10);
};

// Enters the score of a solved board of `tiles` tiles: the first game of a
// size makes its table, later ones enter the table where they beat a stored
// score, asking the player's name. The name is asked first; the table is then
// read again and written under the folder's lock, so that what another copy
// of the game saved meanwhile stays. When a file cannot be read or written
// the player is told so and the stored table stays as it was.
void savescore(std::int16_t score, int tiles, const ScoreServices& services);

// The stored table of a size, the one a save would update: the player's own,
// or the one beside the program until they have one. Nothing when the size
// has none yet, or when the one beside the program cannot be read; throws
// FileError when the player's own is there but cannot be read.
std::optional<std::vector<ScoreRecord>> loadtable(const TableFolders& folders, int tiles, const FaultHook& fault = {});

// The row a new score takes: just above the first row, from the top, that
// scores strictly lower; nothing when it beats no row.
std::optional<std::size_t> placefor(const std::vector<ScoreRecord>& rows, std::int16_t score);

// A typed name as far as its first line break (the scratch file holds one
// item per line), without the control characters that would reach the file.
std::string cleanname(std::string_view typed);

// The scratch file's bytes: three lines for each stored row (name, score,
// date), and the new row's three before the row at `place` when there is
// one. The new row's name goes in at full length. Code page 950, CR LF.
std::string interchange(const std::vector<ScoreRecord>& rows, std::optional<std::size_t> place,
                        const ScoreRecord& newrow);
// The ten rows the scratch file's first 30 lines describe, fitted to their
// fields; lines it lacks read as empty.
std::vector<ScoreRecord> readinterchange(std::string_view bytes);

} // namespace tessaro
