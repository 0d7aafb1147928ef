// High-score updates against real files: new tables, updates, names, the
// scratch file, damaged tables and every way a write can fail.
#include "runtime/filecalls.h"
#include "runtime/programdir.h"
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/filecallspy.h"
#include "tests/support/tablebytes.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include "tests/support/planted.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FixedClock;
using testing::getbytes;
using testing::putbytes;
using testing::TempDir;

const std::string spaces10(10, ' ');
const std::string today = "2024/03/05";
const std::string olddate = "2023/01/02";
const std::string first = "您是第一位玩家\n\r請輸入您的姓名後按確定";
const std::string congrats = "恭喜您!\n\r您可以名列智高手快排行榜前10名\n\r請輸入您的姓名後按確定";

// One row as the file holds it: the name's bytes, the score, the date's
// bytes, each field padded with blanks.
struct Row {
    std::string name;
    std::int16_t score;
    std::string date;
};

std::string bytesof(const Row& row) { return testing::recordof(row.name, row.score, row.date); }

// Ten records: the rows given, then blank ones.
std::string tableof(const std::vector<Row>& rows)
{
    std::vector<std::string> records;
    for (const Row& row : rows) records.push_back(bytesof(row));
    return testing::tableof(records);
}

Row old(const char* name, std::int16_t score) { return {name, score, olddate}; }
Row fresh(std::int16_t score) { return {"Torvelin  ", score, today}; }

// A program folder, scripted boxes and a fixed day.
struct Desk {
    TempDir dir;
    FakeDialogs dialogs;
    FixedClock clock{{2024, 3, 5}};
    FaultHook fault;

    ScoreServices services() { return {dir.path(), dialogs, clock, fault}; }
    fs::path table() const { return dir / "userscore3"; }
    void save(std::int16_t score) { savescore(score, 8, services()); }
    // Nothing of an update is left beside the table.
    void expectnoscratch() const
    {
        EXPECT_FALSE(fs::exists(dir / "temp.txt"));
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(newfileprocess(entry.path(), table())) << entry.path();
    }
};

TEST(SaveScore, FirstGameOfASizeMakesItsTableWhateverTheScore)
{
    Desk desk;
    desk.dialogs.answers = {"Torvelin"};
    savescore(-35, 24, desk.services());

    ASSERT_EQ(desk.dialogs.inputs.size(), 1U);
    EXPECT_EQ(desk.dialogs.inputs[0].text, first);
    EXPECT_EQ(desk.dialogs.inputs[0].title, "高分榜");
    EXPECT_EQ(desk.dialogs.inputs[0].preset, "Torvelin");
    EXPECT_EQ(getbytes(desk.dir / "userscore5"), tableof({{"Torvelin  ", -35, today}}));
    EXPECT_TRUE(desk.dialogs.messages.empty());
    desk.expectnoscratch();
}

// A won score is on the disk once the save is over: the table's new bytes
// are synced before they replace it, and the rename after it.
TEST(SaveScore, TheTableReachesTheDiskBeforeItTakesItsPlace)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows offers no way to watch this program's own file calls";
#else
    Desk desk;
    desk.dialogs.answers = {"Ann", "Bob"};
    struct Save {
        const char* what;
        std::int16_t score;
        std::string table;
    };
    for (const Save& save : {Save{"first table", 500, tableof({{"Ann", 500, today}})},
                             Save{"update", 700, tableof({{"Bob", 700, today}, {"Ann", 500, today}})}}) {
        SCOPED_TRACE(save.what);
        const testing::FileCallSpy spy;
        desk.save(save.score);
        EXPECT_EQ(getbytes(desk.table()), save.table);
        testing::expectreplacedsafely(spy.calls(), desk.table(), save.table);
    }
#endif
}

// Looks at the folder while its name box is open, as a player quitting the
// game there would leave it.
class PeekingDialogs final : public Dialogs {
public:
    explicit PeekingDialogs(fs::path folder) : folder_(std::move(folder)) {}
    void message(std::string_view, std::string_view, BoxStyle) override {}
    std::string input(std::string_view, std::string_view, std::string_view) override
    {
        table = fs::exists(folder_ / "userscore3") ? getbytes(folder_ / "userscore3") : "(none)";
        scratch = fs::exists(folder_ / "temp.txt");
        return "Ann";
    }
    std::string table;
    bool scratch = false;

private:
    fs::path folder_;
};

TEST(SaveScore, NothingIsWrittenWhileTheNameBoxIsOpen)
{
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "new table");
        TempDir dir;
        const std::string stored = tableof({old("Bob", 900)});
        if (update) putbytes(dir / "userscore3", stored);
        PeekingDialogs dialogs(dir.path());
        FixedClock clock({2024, 3, 5});
        savescore(950, 8, {dir.path(), dialogs, clock});
        EXPECT_EQ(dialogs.table, update ? stored : "(none)");
        EXPECT_FALSE(dialogs.scratch);
    }
}

struct UpdateCase {
    const char* what;
    std::vector<Row> before;
    std::int16_t score;
    const char* answer;  // "" is Cancel
    bool asked;
    std::vector<Row> after;
};

const std::vector<Row> nineoneninezero{old("A", 900), old("B", 500), old("C", 500)};
const std::vector<Row> tenrows{old("A", 900), old("B", 800), old("C", 700), old("D", 600), old("E", 500),
                               old("F", 400), old("G", 300), old("H", 200), old("I", 100), old("J", 0)};

const std::vector<Row> userdefinednames{{"\x81\x40\x81\x41      ", 900, olddate},
                                         {"\xFA\x40\xC8\xFE\xF9\xF9    ", 500, olddate}};

class UpdateTable : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateTable, EntersTheScoreInItsPlace)
{
    const UpdateCase& c = GetParam();
    Desk desk;
    putbytes(desk.table(), tableof(c.before));
    desk.dialogs.answers = {c.answer};
    desk.save(c.score);

    if (c.asked) {
        ASSERT_EQ(desk.dialogs.inputs.size(), 1U);
        EXPECT_EQ(desk.dialogs.inputs[0].text, congrats);
        EXPECT_EQ(desk.dialogs.inputs[0].title, "高分榜");
        EXPECT_EQ(desk.dialogs.inputs[0].preset, "Torvelin");
    } else {
        EXPECT_TRUE(desk.dialogs.inputs.empty());
    }
    EXPECT_EQ(getbytes(desk.table()), tableof(c.after));
    EXPECT_TRUE(desk.dialogs.messages.empty());
    desk.expectnoscratch();
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateTable, ::testing::Values(
    // An equal score ranks below every score it equals.
    UpdateCase{"equalranksbelow", nineoneninezero, 500, "Torvelin", true,
               {old("A", 900), old("B", 500), old("C", 500), fresh(500)}},
    UpdateCase{"zerobeatsnothing", nineoneninezero, 0, "Torvelin", false, nineoneninezero},
    UpdateCase{"negativebeatsnothing", nineoneninezero, -20, "Torvelin", false, nineoneninezero},
    // A table from a Windows build: user-defined characters and the Windows
    // form of a box-drawing character are written back byte for byte.
    UpdateCase{"userdefinedkept", userdefinednames, 0, "Torvelin", false, userdefinednames},
    UpdateCase{"aboveall", tenrows, 1000, "Torvelin", true,
               {fresh(1000), old("A", 900), old("B", 800), old("C", 700), old("D", 600), old("E", 500),
                old("F", 400), old("G", 300), old("H", 200), old("I", 100)}},
    UpdateCase{"intothelastrow", tenrows, 1, "Torvelin", true,
               {old("A", 900), old("B", 800), old("C", 700), old("D", 600), old("E", 500), old("F", 400),
                old("G", 300), old("H", 200), old("I", 100), fresh(1)}},
    // Rows are compared where they stand, never sorted.
    UpdateCase{"unsortedrows", {old("A", 100), old("B", 500)}, 200, "Torvelin", true,
               {fresh(200), old("A", 100), old("B", 500)}},
    UpdateCase{"cancel", nineoneninezero, 700, "", true,
               {old("A", 900), {spaces10, 700, today}, old("B", 500), old("C", 500)}},
    UpdateCase{"negativeabovenegative", {old("A", -35)}, -10, "Torvelin", true,
               {fresh(-10), old("A", -35)}}
), [](const auto& row) { return std::string(row.param.what); });

TEST(SaveScore, NegativeFirstThenHigherThenBetween)
{
    Desk desk;
    desk.dialogs.answers = {"Ann", "Bob", "Cy"};
    desk.save(-35);
    desk.save(10);
    desk.save(-10);
    EXPECT_EQ(desk.dialogs.inputs.size(), 3U);
    EXPECT_EQ(getbytes(desk.table()), tableof({{"Bob", 10, today},
                                                {"Cy", -10, today},
                                                {"Ann", -35, today}}));
    desk.expectnoscratch();
}

TEST(SaveScore, NamesFitTenBytesOfWholeCharacters)
{
    struct Name {
        std::string typed;
        std::string stored;  // the record's 10 name bytes
    };
    const Name names[] = {
        {"Torvelin", "Torvelin  "},
        {"Maximilian Rex", "Maximilian"},
        {"一二三四五六", "\xA4\x40\xA4\x47\xA4\x54\xA5\x7C\xA4\xAD"},
        {"Ann\r\nSmith", "Ann       "},
        {"Ann\nSmith", "Ann       "},
        {"Ann😀", "Ann?      "},
        {"abcdefghi許", "abcdefghi "},
        {"許功蓋", "\xB3\x5C\xA5\x5C\xBB\x5C    "},
        {"   ", spaces10},
        // Control characters never reach the file: a pasted NUL, a tab, DEL
        // and the C1 control NEL (U+0085).
        {std::string("Ann\0Bob", 7), "AnnBob    "},
        {"A\tB\x7F" "C\xC2\x85" "D", "ABCD      "},
        {std::string("\0\x1B", 2), spaces10},
    };
    for (const Name& name : names) {
        // The first table is written directly; an update goes through temp.txt.
        for (const bool update : {false, true}) {
            SCOPED_TRACE(name.typed + (update ? " (update)" : " (new table)"));
            Desk desk;
            if (update) putbytes(desk.table(), tableof({}));
            desk.dialogs.answers = {name.typed};
            desk.save(5);
            EXPECT_EQ(getbytes(desk.table()), tableof({{name.stored, 5, today}}));
        }
    }
}

// Copies the scratch file when the update reads it back.
FaultHook snapshot(std::string& copy)
{
    return [&copy](FileStep step, const fs::path& file) {
        if (step == FileStep::read && file.filename() == "temp.txt") copy = getbytes(file);
        return 0;
    };
}

std::string blanklines(int rows)
{
    std::string lines;
    for (int row = 0; row < rows; ++row) lines += "          \r\n 0\r\n          \r\n";
    return lines;
}

// Stored names go in as their ten characters: 許功蓋 and seven spaces.
TEST(Scratch, HoldsTheTypedNameInFullAndTheStoredRowsAsStored)
{
    Desk desk;
    putbytes(desk.table(), tableof({old("Ann", 900), {"\xB3\x5C\xA5\x5C\xBB\x5C    ", -5, olddate}}));
    std::string scratch;
    desk.fault = snapshot(scratch);
    desk.dialogs.answers = {"Bartholomew Li"};
    desk.save(500);

    EXPECT_EQ(scratch, "Ann       \r\n 900\r\n2023/01/02\r\n"
                       "Bartholomew Li\r\n 500\r\n2024/03/05\r\n"
                       "\xB3\x5C\xA5\x5C\xBB\x5C       \r\n-5\r\n2023/01/02\r\n" +
                           blanklines(8));
    EXPECT_EQ(getbytes(desk.table()),
              tableof({old("Ann", 900), {"Bartholome", 500, today}, {"\xB3\x5C\xA5\x5C\xBB\x5C    ", -5, olddate}}));
    desk.expectnoscratch();
}

TEST(Scratch, ThirtyLinesWhenNothingIsEntered)
{
    Desk desk;
    putbytes(desk.table(), tableof({old("Ann", 900)}));
    putbytes(desk.dir / "temp.txt", std::string(5000, 'x'));  // left over, and longer
    std::string scratch;
    desk.fault = snapshot(scratch);
    desk.save(-1);
    EXPECT_EQ(scratch, "Ann       \r\n 900\r\n2023/01/02\r\n" + blanklines(9));
    desk.expectnoscratch();
}

TEST(Scratch, ReadsTheFirstThirtyLinesAndNoMore)
{
    const auto rows = readinterchange("Ann\r\n 5\r\n2024/03/05\r\nBob\r\n-7");
    ASSERT_EQ(rows.size(), tablerows);
    EXPECT_EQ(rows[0].name, "Ann       ");
    EXPECT_EQ(rows[0].score, 5);
    EXPECT_EQ(rows[1].name, "Bob       ");
    EXPECT_EQ(rows[1].score, -7);
    EXPECT_EQ(rows[1].date, spaces10);
    EXPECT_EQ(rows[9].name, spaces10);

    std::string lines = blanklines(10) + "Extra\r\n 99\r\n2024/03/05\r\n";
    EXPECT_EQ(readinterchange(lines).back().score, 0);
}

struct DamagedCase {
    const char* what;
    std::string stored;
    std::int16_t score;
    std::string after;
};

class DamagedTable : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTable, IsReadAsFarAsItGoesAndWrittenBackClean)
{
    Desk desk;
    putbytes(desk.table(), GetParam().stored);
    desk.save(GetParam().score);
    EXPECT_EQ(getbytes(desk.table()), GetParam().after);
    EXPECT_TRUE(desk.dialogs.messages.empty());
    desk.expectnoscratch();
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedTable, ::testing::Values(
    DamagedCase{"empty", "", -5, tableof({})},
    DamagedCase{"emptyentered", "", 5, tableof({{spaces10, 5, today}})},
    // A record and a half: the half reads as far as it goes.
    DamagedCase{"short", bytesof(old("Ann", 900)) + "Bob       \x32", -5, tableof({old("Ann", 900), {"Bob", 0, spaces10}})},
    DamagedCase{"long", tableof({old("Ann", 900)}) + bytesof(old("Zed", 999)), -5, tableof({old("Ann", 900)})},
    // Bytes that are not code page 950 come back as "?".
    // Eight characters from ten bytes: padded to ten characters they need
    // eleven bytes, and the last space is cut.
    DamagedCase{"badbytes", tableof({{"\xFF\xA4!Ann\xA3\xFE\xA4\xA4", 900, olddate}}), -5,
                tableof({{"?\?!Ann?\xA4\xA4 ", 900, olddate}})},
    // Line breaks inside stored fields must not shift the scratch file's lines.
    DamagedCase{"linebreaks", tableof({{"An\r\nn     ", 900, "2023\n01/02"}, old("Bob", 800)}), 850,
                tableof({{"An  n     ", 900, "2023 01/02"}, {spaces10, 850, today}, old("Bob", 800)})}
), [](const auto& row) { return std::string(row.param.what); });

// Whether the file is the one of that name; "userscore3.new" stands for
// every new file that a replace of the table writes.
bool named(const fs::path& file, const std::string& name)
{
    const std::string suffix = ".new";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return newfileprocess(file, name.substr(0, name.size() - suffix.size())).has_value();
    return file.filename() == name;
}

// Fails the first matching step of the file of that name, with no room
// left; `failed` is then that file.
FaultHook diskfull(FileStep step, std::string name, fs::path* failed = nullptr)
{
    return [step, name = std::move(name), failed, done = false](FileStep now, const fs::path& file) mutable {
        if (done || now != step || !named(file, name)) return 0;
        done = true;
        if (failed) *failed = file;
        return ENOSPC;
    };
}

void expectnotsaved(const testing::ShownBox& box, const std::string& reason)
{
    EXPECT_EQ(box.title, "高分榜");
    EXPECT_EQ(box.style, BoxStyle::Exclamation);
    EXPECT_EQ(box.text.rfind("無法儲存分數:" + reason + "。\n檔案:", 0), 0U) << box.text;
}

void expectnotsaved(const Desk& desk, const std::string& reason)
{
    ASSERT_EQ(desk.dialogs.messages.size(), 1U);
    expectnotsaved(desk.dialogs.messages[0], reason);
}

TEST(SaveScoreFails, AnyFailedStepLeavesTheTableAsItWas)
{
    struct Step {
        FileStep step;
        const char* file;
        bool update;  // an existing table, or the first one
    };
    const Step steps[] = {
        {FileStep::read, "userscore3", true},    {FileStep::open, "temp.txt", true},
        {FileStep::write, "temp.txt", true},     {FileStep::close, "temp.txt", true},
        {FileStep::read, "temp.txt", true},      {FileStep::remove, "temp.txt", true},
        {FileStep::open, "userscore3.new", true}, {FileStep::write, "userscore3.new", true},
        {FileStep::sync, "userscore3.new", true}, {FileStep::close, "userscore3.new", true},
        {FileStep::rename, "userscore3", true},  {FileStep::open, "userscore3.new", false},
        {FileStep::write, "userscore3.new", false}, {FileStep::sync, "userscore3.new", false},
        {FileStep::close, "userscore3.new", false}, {FileStep::rename, "userscore3", false},
        {FileStep::open, "userscore.lock", true}, {FileStep::lock, "userscore.lock", false},
    };
    const std::string stored = tableof({old("Ann", 900)});
    for (const auto& [step, file, update] : steps) {
        SCOPED_TRACE(::testing::Message() << file << " step " << static_cast<int>(step) << (update ? " update" : " new"));
        Desk desk;
        if (update) putbytes(desk.table(), stored);
        desk.fault = diskfull(step, file);
        desk.dialogs.answers = {"Bob"};
        desk.save(950);
        expectnotsaved(desk, "磁碟空間不足");
        if (update) EXPECT_EQ(getbytes(desk.table()), stored);
        else EXPECT_FALSE(fs::exists(desk.table()));
        desk.expectnoscratch();
    }
}

// Every file step a save takes fails in turn, one save each, as a failing
// disk would fail it: the table is whole, the new one when the save went
// through and the old one when it did not; the player is told exactly when
// it did not; and nothing of the save is left behind, the scratch file
// above all. (A first table of an installed game goes through when only
// the reading of the program folder's table fails: that one is not the
// player's, and counts as none.)
TEST(SaveScoreFails, EveryStepOfASaveFailedInTurn)
{
    struct Case {
        const char* what;
        bool installed;  // the player's data folder, made on the first save
        bool update;     // an existing table, or the first one
    };
    const Case cases[] = {
        {"first table beside the program", false, false},
        {"update beside the program", false, true},
        {"first table of an installed game", true, false},
        {"update of an installed game", true, true},
    };
    const std::string stored = tableof({old("Ann", 900)});
    const std::string updated = tableof({{"Bob", 950, today}, old("Ann", 900)});
    const std::string made = tableof({{"Bob", 950, today}});
    for (const Case& c : cases) {
        // The steps of a save that goes through, counted.
        int wentthrough = 0;
        const auto run = [&](int failing, int& steps) {
            TempDir program;
            TempDir home;
            FakeDialogs dialogs;
            dialogs.answers = {"Bob"};
            const FixedClock clock{{2024, 3, 5}};
            const fs::path own = c.installed ? home / "share" / "tessaro" : program.path();
            TableFolders folders(own);
            if (c.installed) folders.beside = program.path();
            if (c.update) {
                fs::create_directories(own);
                putbytes(own / "userscore3", stored);
            }
            steps = 0;
            const FaultHook fault = [&steps, failing](FileStep, const fs::path&) { return steps++ == failing ? EIO : 0; };
            savescore(950, 8, {folders, dialogs, clock, fault});
            if (failing < 0) {
                EXPECT_TRUE(dialogs.messages.empty()) << c.what;
                return;
            }
            SCOPED_TRACE(::testing::Message() << c.what << ", step " << failing << " failed");
            if (dialogs.messages.empty()) {
                ++wentthrough;
                EXPECT_EQ(getbytes(own / "userscore3"), c.update ? updated : made);
            } else {
                EXPECT_EQ(dialogs.messages.size(), 1U);
                expectnotsaved(dialogs.messages[0], "磁碟讀寫錯誤");
                if (c.update) EXPECT_EQ(getbytes(own / "userscore3"), stored);
                else EXPECT_FALSE(fs::exists(own / "userscore3"));
            }
            if (!fs::exists(own)) return;
            for (const auto& entry : fs::directory_iterator(own)) {
                const std::string name = utf8path(entry.path().filename());
                EXPECT_TRUE(name == "userscore3" || name == "userscore.lock") << name << " was left behind";
            }
            EXPECT_TRUE(fs::is_empty(program.path()) || !c.installed);
        };
        int steps = 0;
        run(-1, steps);
        ASSERT_GT(steps, 10) << c.what;
        const int total = steps;
        for (int failing = 0; failing < total; ++failing) run(failing, steps);
        // The two reads of the program folder's table: before the name box,
        // and again under the lock.
        EXPECT_EQ(wentthrough, c.installed && !c.update ? 2 : 0) << c.what;
    }
}

// What is read back from the scratch file is not what was written to it
// (a failing disk, or another program at work in the folder): the table is
// not built from it, and the player is told.
TEST(SaveScoreFails, ScratchThatReadsBackOtherwiseLeavesTheTable)
{
    struct Damage {
        const char* what;
        std::string (*damage)(std::string bytes);
    };
    const Damage damages[] = {
        {"a name changed", [](std::string bytes) { return bytes.replace(bytes.find("Ann"), 3, "Eve"); }},
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"longer", [](std::string bytes) { return bytes + "Eve\r\n 999\r\n2024/03/05\r\n"; }},
    };
    const std::string stored = tableof({old("Ann", 900)});
    for (const Damage& damage : damages) {
        // A score that enters a row, and one that enters none.
        for (const std::int16_t score : {std::int16_t{950}, std::int16_t{5}}) {
            SCOPED_TRACE(::testing::Message() << damage.what << ", score " << score);
            Desk desk;
            putbytes(desk.table(), stored);
            // Just before the scratch file is read back, its bytes change.
            desk.fault = [&damage](FileStep step, const fs::path& file) {
                if (step == FileStep::read && file.filename() == "temp.txt") putbytes(file, damage.damage(getbytes(file)));
                return 0;
            };
            desk.dialogs.answers = {"Bob"};
            desk.save(score);
            EXPECT_EQ(getbytes(desk.table()), stored);
            desk.expectnoscratch();
            ASSERT_EQ(desk.dialogs.messages.size(), 1U);
            EXPECT_EQ(desk.dialogs.messages[0].text, "無法儲存分數:磁碟讀寫錯誤。\n檔案:" + utf8path(desk.dir / "temp.txt") +
                                                         "\n高分榜沒有變更。");
            EXPECT_EQ(desk.dialogs.messages[0].title, "高分榜");
            EXPECT_EQ(desk.dialogs.messages[0].style, BoxStyle::Exclamation);
        }
    }
}

TEST(SaveScoreFails, MessageNamesTheReasonAndTheFile)
{
    Desk desk;
    fs::path failed;
    desk.fault = diskfull(FileStep::write, "userscore3.new", &failed);
    desk.save(5);
    ASSERT_EQ(desk.dialogs.messages.size(), 1U);
    ASSERT_EQ(failed.parent_path(), desk.dir.path());
    EXPECT_EQ(desk.dialogs.messages[0].text,
              "無法儲存分數:磁碟空間不足。\n檔案:" + utf8path(failed) + "\n高分榜沒有變更。");
}

// Something in the way of the game's folder or files, made before the save.
struct InTheWayCase {
    const char* what;
    void (*make)(const fs::path& dir);
    const char* folder;  // the game's folder in the test's; "" is the test's own
    const char* failed;  // the file the message names, in the game's folder
    const char* reason;
    const char* asked;   // the name box's prompt; nullptr: the player is told before any is asked
    void (*kept)(const fs::path& dir);  // checks that what was there stays as it was
};

class SaveScoreInTheWay : public ::testing::TestWithParam<InTheWayCase> {};

TEST_P(SaveScoreInTheWay, IsReportedWithItsReasonAndLeftAsItWas)
{
    const InTheWayCase& c = GetParam();
    Desk desk;
    c.make(desk.dir.path());
    const fs::path folder = *c.folder ? desk.dir / c.folder : desk.dir.path();
    desk.dialogs.answers = {"Bob"};
    savescore(950, 8, {folder, desk.dialogs, desk.clock});

    ASSERT_EQ(desk.dialogs.messages.size(), 1U);
    EXPECT_EQ(desk.dialogs.messages[0].text, std::string("無法儲存分數:") + c.reason + "。\n檔案:" +
                                                 utf8path(folder / c.failed) + "\n高分榜沒有變更。");
    EXPECT_EQ(desk.dialogs.messages[0].title, "高分榜");
    EXPECT_EQ(desk.dialogs.messages[0].style, BoxStyle::Exclamation);
    if (c.asked) {
        ASSERT_EQ(desk.dialogs.inputs.size(), 1U);
        EXPECT_EQ(desk.dialogs.inputs[0].text, c.asked);
    } else {
        EXPECT_TRUE(desk.dialogs.inputs.empty());
    }
    c.kept(desk.dir.path());
    for (const auto& entry : fs::directory_iterator(desk.dir.path()))
        EXPECT_FALSE(newfileprocess(entry.path(), desk.table())) << entry.path();
}

const std::string annstable = tableof({old("Ann", 900)});

INSTANTIATE_TEST_SUITE_P(Cases, SaveScoreInTheWay, ::testing::Values(
    InTheWayCase{"foldernamedliketable", [](const fs::path& dir) { fs::create_directory(dir / "userscore3"); }, "",
                 "userscore3", "已有一個同名的資料夾", nullptr,
                 [](const fs::path& dir) {
                     EXPECT_TRUE(fs::is_directory(dir / "userscore3"));
                     EXPECT_FALSE(fs::exists(dir / "temp.txt"));
                 }},
    InTheWayCase{"filewherefoldershouldbe", [](const fs::path& dir) { putbytes(dir / "game", "not a folder"); },
                 "game", "userscore3", "路徑上有一個與資料夾同名的檔案", nullptr,
                 [](const fs::path& dir) { EXPECT_EQ(getbytes(dir / "game"), "not a folder"); }},
    // The game's folder is gone: a first table, made nowhere.
    InTheWayCase{"nofolderatall", [](const fs::path&) {}, "gone", "userscore.lock", "找不到遊戲所在的資料夾",
                 first.c_str(),
                 [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "gone")); }},
    InTheWayCase{"folderinthewayofscratch",
                 [](const fs::path& dir) {
                     putbytes(dir / "userscore3", annstable);
                     fs::create_directory(dir / "temp.txt");
                 },
                 "", "temp.txt", "已有一個同名的資料夾", congrats.c_str(),
                 [](const fs::path& dir) {
                     EXPECT_EQ(getbytes(dir / "userscore3"), annstable);
                     EXPECT_TRUE(fs::is_directory(dir / "temp.txt"));  // not ours to remove
                 }}
), [](const auto& row) { return std::string(row.param.what); });

// The new file of a save is its own; what has the name older builds used
// is not in the way, and not ours to remove.
TEST(SaveScore, FolderNamedLikeAnOldNewFileIsNoHindrance)
{
    Desk desk;
    putbytes(desk.table(), tableof({old("Ann", 900)}));
    fs::create_directory(desk.dir / "userscore3.new");
    desk.dialogs.answers = {"Bob"};
    desk.save(950);
    EXPECT_TRUE(desk.dialogs.messages.empty());
    EXPECT_EQ(getbytes(desk.table()), tableof({{"Bob", 950, today}, old("Ann", 900)}));
    EXPECT_TRUE(fs::is_directory(desk.dir / "userscore3.new"));
}

TEST(SaveScoreFails, ReadOnlyFolder)
{
    if (!testing::folderpermissions()) GTEST_SKIP() << "a read-only folder still takes new files here";
    testing::unprivileged([] {
        for (const bool update : {false, true}) {
            SCOPED_TRACE(update ? "update" : "new table");
            Desk desk;
            const std::string stored = tableof({old("Ann", 900)});
            if (update) putbytes(desk.table(), stored);
            fs::permissions(desk.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
            desk.save(950);
            expectnotsaved(desk, "沒有存取這個檔案的權限");
            if (update) EXPECT_EQ(getbytes(desk.table()), stored);
            else EXPECT_FALSE(fs::exists(desk.table()));
            desk.expectnoscratch();
        }
    });
}

TEST(SaveScoreFails, UnreadableTable)
{
    if (!testing::folderpermissions()) GTEST_SKIP() << "no permission bits to take away here";
    testing::unprivileged([] {
        Desk desk;
        putbytes(desk.table(), tableof({old("Ann", 900)}));
        fs::permissions(desk.table(), fs::perms::none);
        desk.save(950);
        expectnotsaved(desk, "沒有存取這個檔案的權限");
        EXPECT_TRUE(desk.dialogs.inputs.empty());
        fs::permissions(desk.table(), fs::perms::owner_read);
        EXPECT_EQ(getbytes(desk.table()), tableof({old("Ann", 900)}));
    });
}

TEST(LoadTable, NothingUntilTheFirstGame)
{
    Desk desk;
    EXPECT_EQ(loadtable(desk.dir.path(), 8), std::nullopt);
    putbytes(desk.table(), bytesof(old("Ann", 900)));
    const auto rows = loadtable(desk.dir.path(), 8);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), tablerows);
    EXPECT_EQ((*rows)[0].name, "Ann       ");
    EXPECT_EQ((*rows)[1].score, 0);
    fs::create_directory(desk.dir / "userscore4");
    EXPECT_THROW(loadtable(desk.dir.path(), 15), FileError);
}

// Another copy of the game saves while this one's name box is open: the box
// runs `meanwhile`, then answers.
class OtherCopyDialogs final : public Dialogs {
public:
    explicit OtherCopyDialogs(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
    void message(std::string_view text, std::string_view, BoxStyle) override { messages.emplace_back(text); }
    std::string input(std::string_view prompt, std::string_view, std::string_view) override
    {
        prompts.emplace_back(prompt);
        meanwhile_();
        return "Alice";
    }
    std::vector<std::string> messages;
    std::vector<std::string> prompts;

private:
    std::function<void()> meanwhile_;
};

struct MeanwhileCase {
    const char* what;
    std::vector<Row> before;  // empty: no table yet
    std::int16_t otherscore;  // what the other copy saves meanwhile, as Bob
    int otherrepeats;
    std::int16_t score;
    std::string prompt;
    std::vector<Row> after;
};

Row named(const char* name, std::int16_t score) { return {name, score, today}; }

class Meanwhile : public ::testing::TestWithParam<MeanwhileCase> {};

// The table is read again once the name is known, so nothing the other copy
// saved is lost, and the score goes where it stands in the table as it is.
TEST_P(Meanwhile, WhatTheOtherCopySavedStays)
{
    const MeanwhileCase& c = GetParam();
    TempDir dir;
    FixedClock clock({2024, 3, 5});
    if (!c.before.empty()) putbytes(dir / "userscore3", tableof(c.before));
    FakeDialogs otherdialogs;
    OtherCopyDialogs dialogs([&] {
        for (int time = 0; time < c.otherrepeats; ++time) {
            otherdialogs.answers = {"Bob"};
            savescore(c.otherscore, 8, {dir.path(), otherdialogs, clock});
        }
    });
    savescore(c.score, 8, {dir.path(), dialogs, clock});
    EXPECT_EQ(dialogs.prompts, std::vector<std::string>{c.prompt});
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_TRUE(otherdialogs.messages.empty());
    EXPECT_EQ(getbytes(dir / "userscore3"), tableof(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, Meanwhile, ::testing::Values(
    MeanwhileCase{"bobabove", {old("Ann", 500)}, 900, 1, 700, congrats,
                  {named("Bob", 900), named("Alice", 700), old("Ann", 500)}},
    MeanwhileCase{"bobbelow", {old("Ann", 500)}, 600, 1, 700, congrats,
                  {named("Alice", 700), named("Bob", 600), old("Ann", 500)}},
    // The other copy made the first table while this one asked its first
    // player's name: the score goes into that table.
    MeanwhileCase{"firsttablemeanwhile", {}, 900, 1, 700, first, {named("Bob", 900), named("Alice", 700)}},
    MeanwhileCase{"firsttablebelow", {}, 600, 1, 700, first, {named("Alice", 700), named("Bob", 600)}},
    // Ten better rows came in meanwhile: the score no longer earns a row.
    MeanwhileCase{"nolongerearns", {old("Ann", 500)}, 900, 10, 700, congrats,
                  std::vector<Row>(10, named("Bob", 900))}
), [](const auto& row) { return std::string(row.param.what); });

TEST(SaveScoreFails, AnotherCopyHoldingTheLockTooLong)
{
    Desk desk;
    const std::string stored = tableof({old("Ann", 900)});
    putbytes(desk.table(), stored);
    const std::optional<FileLock> other = trylockfile(desk.dir / "userscore.lock");
    desk.dialogs.answers = {"Bob"};
    ScoreServices services = desk.services();
    services.lockpatience = std::chrono::milliseconds(30);
    savescore(950, 8, services);
    expectnotsaved(desk, "另一個執行中的遊戲正在更新高分榜");
    EXPECT_EQ(getbytes(desk.table()), stored);
    desk.expectnoscratch();
}

// Another copy of the game holds the folder's lock and does not let go (it
// hangs, say): with the game's own patience the save waits about ten
// seconds, no more, then gives up and says why.
TEST(SaveScoreFails, AnotherCopyHoldingTheLockIsWaitedForAboutTenSeconds)
{
    using namespace std::chrono_literals;
    constexpr auto leastwait = 9500ms;
    constexpr auto longestwait = 20s;
    Desk desk;
    const std::string stored = tableof({old("Ann", 900)});
    putbytes(desk.table(), stored);
    std::optional<FileLock> other = trylockfile(desk.dir / "userscore.lock");
    desk.dialogs.answers = {"Bob"};
    const auto started = std::chrono::steady_clock::now();
    auto saving = std::async(std::launch::async, [&desk] { desk.save(950); });
    // A save that would wait on and on is let through, so that the test ends.
    const bool gaveup = saving.wait_for(longestwait) == std::future_status::ready;
    other.reset();
    saving.get();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(gaveup) << "the save still waited after " << longestwait.count() << " s";
    EXPECT_GE(waited, leastwait);
    expectnotsaved(desk, "另一個執行中的遊戲正在更新高分榜");
    EXPECT_EQ(getbytes(desk.table()), stored);
    desk.expectnoscratch();
}

// An installed game: the program's folder holds perhaps an old table, the
// player's data folder holds theirs.
struct Installed {
    TempDir program;
    TempDir home;
    FakeDialogs dialogs;
    FixedClock clock{{2024, 3, 5}};
    fs::path own() const { return home / "share" / "tessaro"; }
    TableFolders folders() const { return {own(), program.path()}; }
    void save(std::int16_t score) { savescore(score, 8, {folders(), dialogs, clock}); }
};

TEST(InstalledGame, FirstSaveMakesThePlayersFolderAndTable)
{
    Installed game;
    game.dialogs.answers = {"Ann"};
    game.save(500);
    EXPECT_TRUE(game.dialogs.messages.empty());
    EXPECT_EQ(getbytes(game.own() / "userscore3"), tableof({named("Ann", 500)}));
    EXPECT_TRUE(fs::is_empty(game.program.path()));
}

TEST(InstalledGame, APlayersFolderThatCannotBeMadeIsReported)
{
    Installed game;
    putbytes(game.home / "share", "a file where the folder would go");
    game.dialogs.answers = {"Ann"};
    game.save(500);
    ASSERT_EQ(game.dialogs.messages.size(), 1U);
    expectnotsaved(game.dialogs.messages[0], "路徑上有一個與資料夾同名的檔案");
    EXPECT_TRUE(fs::is_empty(game.program.path()));
}

// The data folder named where no folder can be made: the message tells that,
// not that the game's folder is missing.
TEST(InstalledGame, ADataFolderWhereNoFolderCanBeMadeIsSaidSo)
{
#ifdef _WIN32
    GTEST_SKIP() << "no such place on Windows";
#else
    Installed game;
    const fs::path own = "/proc/self/tessaro";
    game.dialogs.answers = {"Ann"};
    savescore(500, 8, {TableFolders(own, game.program.path()), game.dialogs, game.clock});
    ASSERT_EQ(game.dialogs.messages.size(), 1U);
    EXPECT_EQ(game.dialogs.messages[0].text, "無法儲存分數:這裡不能建立資料夾。\n檔案:/proc/self/tessaro\n高分榜沒有變更。");
    EXPECT_TRUE(fs::is_empty(game.program.path()));
#endif
}

// A table beside an installed program that its player cannot use: the
// player cannot mend that folder, so it counts as none. Their own first
// table is made, and what is beside the program stays as it was.
TEST(InstalledGame, ATableBesideTheProgramThatCannotBeUsedCountsAsNone)
{
    struct Case {
        const char* what;
        void (*plant)(const fs::path& table, const fs::path& outside);
        bool needspermissions;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& table, const fs::path&) { fs::create_directory(table); }, false},
#ifndef _WIN32
        {"a symbolic link", [](const fs::path& table, const fs::path& outside) { fs::create_symlink(outside, table); },
         false},
        {"a pipe", [](const fs::path& table, const fs::path&) { ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0); }, false},
#endif
        {"a table only its owner may read",
         [](const fs::path& table, const fs::path&) {
             putbytes(table, tableof({old("Old", 900)}));
             fs::permissions(table, fs::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needspermissions && !testing::readpermissions()) continue;
        SCOPED_TRACE(c.what);
        const auto check = [&c] {
            Installed game;
            const fs::path beside = game.program / "userscore3";
            const fs::path outside = game.home / "elsewhere";
            putbytes(outside, "not a table");
            c.plant(beside, outside);
            fs::permissions(game.program.path(), fs::perms::owner_read | fs::perms::owner_exec);
            EXPECT_EQ(loadtable(game.folders(), 8), std::nullopt);

            game.dialogs.answers = {"Ann"};
            game.save(500);
            EXPECT_TRUE(game.dialogs.messages.empty()) << game.dialogs.messages.front().text;
            ASSERT_EQ(game.dialogs.inputs.size(), 1U);
            EXPECT_EQ(game.dialogs.inputs[0].text, first);
            EXPECT_EQ(getbytes(game.own() / "userscore3"), tableof({named("Ann", 500)}));
            EXPECT_EQ(getbytes(outside), "not a table");
            EXPECT_TRUE(fs::exists(fs::symlink_status(beside)));
            EXPECT_EQ((*loadtable(game.folders(), 8))[0].name, "Ann       ");
            fs::permissions(game.program.path(), fs::perms::owner_all);
        };
        if (c.needspermissions) testing::unprivileged(check);
        else check();
    }
}

// The folders a first save makes are each synced into the folder that
// holds them, so that a crash right after the save cannot lose them.
TEST(InstalledGame, EveryFolderTheFirstSaveMakesReachesTheDisk)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows offers no way to watch this program's own file calls";
#else
    Installed game;
    const testing::FileCallSpy spy;
    game.dialogs.answers = {"Ann"};
    game.save(500);
    ASSERT_TRUE(game.dialogs.messages.empty());
    const std::vector<testing::SeenCall> calls = spy.calls();
    for (const fs::path& made : {game.home / "share", game.own()}) {
        const auto mkdir = std::find_if(calls.begin(), calls.end(), [&made](const testing::SeenCall& call) {
            return call.kind == testing::SeenCall::Kind::makefolder && call.file == made;
        });
        ASSERT_NE(mkdir, calls.end()) << made << " was not made";
        const fs::path holder = testing::systempath(made.parent_path());
        EXPECT_NE(std::find_if(mkdir + 1, calls.end(),
                               [&holder](const testing::SeenCall& call) {
                                   return call.kind == testing::SeenCall::Kind::sync && call.file == holder;
                               }),
                  calls.end())
            << holder << " was not synced after " << made << " was made in it";
    }
    testing::expectreplacedsafely(calls, game.own() / "userscore3", tableof({named("Ann", 500)}));
#endif
}

TEST(InstalledGame, ReadsTheTableBesideTheProgramUntilThePlayerHasTheirOwn)
{
    Installed game;
    const std::string copied = tableof({old("Old", 900), old("Older", 100)});
    putbytes(game.program / "userscore3", copied);
    EXPECT_EQ((*loadtable(game.folders(), 8))[0].name, "Old       ");

    game.dialogs.answers = {"Ann"};
    game.save(500);
    ASSERT_EQ(game.dialogs.inputs.size(), 1U);
    EXPECT_EQ(game.dialogs.inputs[0].text, congrats);
    const std::string mine = tableof({old("Old", 900), named("Ann", 500), old("Older", 100)});
    EXPECT_EQ(getbytes(game.own() / "userscore3"), mine);
    EXPECT_EQ(getbytes(game.program / "userscore3"), copied);
    EXPECT_FALSE(fs::exists(game.program / "temp.txt"));
    EXPECT_EQ(readablescorefile(game.folders(), 8), game.own() / "userscore3");

    // From now on the player's own copy is the table.
    game.dialogs.answers = {"Bob"};
    game.save(700);
    EXPECT_EQ(getbytes(game.own() / "userscore3"),
              tableof({old("Old", 900), named("Bob", 700), named("Ann", 500), old("Older", 100)}));
    EXPECT_EQ((*loadtable(game.folders(), 8))[1].name, "Bob       ");
}

// No folder of the system's for installed programs holds the test's folders.
const std::vector<fs::path> systemroots{"/usr", "/opt"};

TEST(TableFolders, BesideTheProgramWhenItsFolderCanBeWritten)
{
    TempDir program;
    const TableFolders folders = tablefolders(program.path(), program / "data", systemroots);
    EXPECT_EQ(folders.own, program.path());
    EXPECT_FALSE(folders.beside);
    EXPECT_EQ(tablefolders(program / "missing", fs::path(), systemroots).own, program / "missing");
}

TEST(TableFolders, ThePlayersOwnWhenTheProgramsCannotBeWritten)
{
    if (!testing::folderpermissions()) GTEST_SKIP() << "a read-only folder still takes new files here";
    testing::unprivileged([] {
        TempDir program;
        TempDir home;
        fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);
        const TableFolders folders = tablefolders(program.path(), home / "tessaro", systemroots);
        EXPECT_EQ(folders.own, home / "tessaro");
        EXPECT_EQ(folders.beside, program.path());
    });
}

// An installed game run by the superuser, or by an administrator on
// Windows, may write its own folder; its tables still go to the player's.
TEST(TableFolders, ThePlayersOwnForAnInstalledGameWhoeverMayWriteItsFolder)
{
    TempDir root;
    TempDir home;
    const fs::path program = root / "games";
    fs::create_directory(program);
    ASSERT_TRUE(folderwritable(program));
    const TableFolders folders = tablefolders(program, home / "tessaro", {"/opt", root.path()});
    EXPECT_EQ(folders.own, home / "tessaro");
    EXPECT_EQ(folders.beside, program);
}

// The superuser passes every permission check, but a table its player made
// read-only for everyone is still not replaced.
TEST(SaveScoreFails, ReadOnlyTableIsLeftAsItIsByTheSuperuserToo)
{
#ifdef _WIN32
    GTEST_SKIP() << "no superuser of the POSIX kind here";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "not the superuser";
    Desk desk;
    const std::string stored = tableof({old("Ann", 900)});
    putbytes(desk.table(), stored);
    ::chmod(desk.table().c_str(), 0444);
    desk.dialogs.answers = {"Bob"};
    desk.save(950);
    expectnotsaved(desk, "沒有存取這個檔案的權限");
    EXPECT_EQ(getbytes(desk.table()), stored);
    desk.expectnoscratch();
#endif
}

// What only looks like the game's own leftovers is the player's: a backup
// copy, or a new file of a save under way in a game that still runs.
TEST(SaveScore, LeavesFilesNamedLikeItsNewFilesThatAreNotLeftovers)
{
    Desk desk;
    putbytes(desk.table(), tableof({old("Ann", 900)}));
    const fs::path backup = desk.dir / "userscore3.new.backup";
    putbytes(backup, "the player's copy");
    const fs::path underway = newfileof(desk.table(), filecalls::processid(), 999999);
    putbytes(underway, "a save under way");
    const fs::path ended = newfileof(desk.table(), 999999999, 1);
    putbytes(ended, "a save whose game has ended");
    desk.dialogs.answers = {"Bob"};
    desk.save(950);
    EXPECT_TRUE(desk.dialogs.messages.empty());
    EXPECT_EQ(getbytes(backup), "the player's copy");
    EXPECT_EQ(getbytes(underway), "a save under way");
    EXPECT_FALSE(fs::exists(ended));
}

// A folder path longer than the system takes (one seen had 5,042
// characters) is said so in words, not as a number.
TEST(SaveScoreFails, APathTooLongForTheSystemIsSaidSo)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names long paths otherwise";
#else
    Desk desk;
    fs::path folder = desk.dir.path();
    while (folder.native().size() < 5042) folder /= std::string(200, 'x');
    savescore(5, 8, {folder, desk.dialogs, desk.clock});
    expectnotsaved(desk, "檔案的路徑太長");
#endif
}

TEST(SaveScoreFails, ReadOnlyTableIsLeftAsItIs)
{
    testing::unprivileged([] {
        Desk desk;
        const std::string stored = tableof({old("Ann", 900)});
        putbytes(desk.table(), stored);
        fs::permissions(desk.table(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        desk.dialogs.answers = {"Bob"};
        desk.save(950);
        expectnotsaved(desk, "沒有存取這個檔案的權限");
        EXPECT_EQ(getbytes(desk.table()), stored);
        desk.expectnoscratch();
    });
}

#ifndef _WIN32
TEST(SaveScore, KeepsTheTablesPermissionBits)
{
    Desk desk;
    putbytes(desk.table(), tableof({old("Ann", 900)}));
    ::chmod(desk.table().c_str(), 0664);
    const mode_t before = ::umask(077);
    desk.save(950);
    ::umask(before);
    struct stat status {};
    ASSERT_EQ(::stat(desk.table().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664U);
    EXPECT_EQ(decodetable(getbytes(desk.table()))[0].score, 950);
}

struct PlantedCase {
    const char* what;
    const char* name;  // planted under this name
    testing::Plant kind;
    const char* reason;  // nullptr: the save goes through
};

class PlantedFile : public ::testing::TestWithParam<PlantedCase> {};

// Nothing planted in the folder hangs the game at its win or has it write
// outside the folder; what is refused is said with its reason.
TEST_P(PlantedFile, NeitherHangsNorReachesOutside)
{
    const PlantedCase& c = GetParam();
    // A save that blocks on an open ends the test here instead of hanging it.
    ::alarm(20);
    Desk desk;
    const fs::path outside = desk.dir / "elsewhere";
    const std::string theirs = tableof({old("Theirs", 800)});
    putbytes(outside, theirs);
    const bool table = std::string(c.name) == "userscore3";
    const std::string stored = tableof({old("Ann", 900)});
    if (!table) putbytes(desk.table(), stored);
    testing::plant(c.kind, desk.dir / c.name, outside);
    desk.dialogs.answers = {"Bob"};
    desk.save(950);
    ::alarm(0);

    EXPECT_EQ(getbytes(outside), theirs);
    EXPECT_TRUE(fs::exists(fs::symlink_status(desk.dir / c.name)));
    if (c.reason) {
        expectnotsaved(desk, c.reason);
        if (table) {
            // A table that cannot be used is said so before any name is asked.
            EXPECT_TRUE(desk.dialogs.inputs.empty());
        } else {
            EXPECT_EQ(getbytes(desk.table()), stored);
        }
    } else {
        EXPECT_TRUE(desk.dialogs.messages.empty());
        EXPECT_EQ(getbytes(desk.table()), tableof({{"Bob", 950, today}, old("Ann", 900)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedFile, ::testing::Values(
    PlantedCase{"fifoscratch", "temp.txt", testing::Plant::fifo, "這不是一般的檔案"},
    PlantedCase{"socketscratch", "temp.txt", testing::Plant::socket, "這不是一般的檔案"},
    PlantedCase{"symlinkscratch", "temp.txt", testing::Plant::symlink, "這是一個符號連結,遊戲不經由連結存取高分榜"},
    PlantedCase{"fifonewfile", "userscore3.new", testing::Plant::fifo, nullptr},
    PlantedCase{"symlinknewfile", "userscore3.new", testing::Plant::symlink, nullptr},
    PlantedCase{"fifotable", "userscore3", testing::Plant::fifo, "這不是一般的檔案"},
    PlantedCase{"sockettable", "userscore3", testing::Plant::socket, "這不是一般的檔案"},
    PlantedCase{"symlinktable", "userscore3", testing::Plant::symlink, "這是一個符號連結,遊戲不經由連結存取高分榜"},
    PlantedCase{"fifolock", "userscore.lock", testing::Plant::fifo, "這不是一般的檔案"},
    PlantedCase{"symlinklock", "userscore.lock", testing::Plant::symlink, "這是一個符號連結,遊戲不經由連結存取高分榜"}
), [](const auto& row) { return std::string(row.param.what); });

TEST(PlantedFile, HardLinkAsTheScratchLeavesTheOtherFile)
{
    Desk desk;
    const std::string stored = tableof({old("Ann", 900)});
    putbytes(desk.table(), stored);
    putbytes(desk.dir / "elsewhere", "the player's own");
    testing::plant(testing::Plant::hardlink, desk.dir / "temp.txt", desk.dir / "elsewhere");
    desk.save(950);
    expectnotsaved(desk, "這個檔案另有其他名稱,遊戲不會寫入它");
    EXPECT_EQ(getbytes(desk.dir / "elsewhere"), "the player's own");
    EXPECT_EQ(getbytes(desk.table()), stored);
}

TEST(PlantedFile, DeviceInTheTablesPlace)
{
    Desk desk;
    // The null device's numbers; making one takes the superuser.
    if (::mknod(desk.table().c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    desk.save(950);
    expectnotsaved(desk, "這不是一般的檔案");
    EXPECT_TRUE(desk.dialogs.inputs.empty());
}
#endif

} // namespace
} // namespace tessaro
