// High-score updates against real files: new tables, updates, names, the
// scratch file, damaged tables and every way a write can fail.
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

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

// One row as the file holds it: the name's 10 bytes, the score, the date.
struct Row {
    std::string name;
    std::int16_t score;
    std::string date;
};

std::string bytesof(const Row& row)
{
    const auto score = static_cast<std::uint16_t>(row.score);
    return row.name + static_cast<char>(score & 0xFF) + static_cast<char>(score >> 8) + row.date;
}

const Row blank{spaces10, 0, spaces10};

// Ten records: the rows given, then blank ones.
std::string tableof(const std::vector<Row>& rows)
{
    std::string bytes;
    for (const Row& row : rows) bytes += bytesof(row);
    while (bytes.size() < tablebytes) bytes += bytesof(blank);
    return bytes;
}

Row old(const char* name, std::int16_t score) { return {fixed10(name), score, olddate}; }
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
        EXPECT_FALSE(fs::exists(dir / "userscore3.new"));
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
    EXPECT_EQ(getbytes(desk.table()), tableof({{fixed10("Bob"), 10, today},
                                                {fixed10("Cy"), -10, today},
                                                {fixed10("Ann"), -35, today}}));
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
    EXPECT_EQ(rows[0].pname, "Ann       ");
    EXPECT_EQ(rows[0].pscore, 5);
    EXPECT_EQ(rows[1].pname, "Bob       ");
    EXPECT_EQ(rows[1].pscore, -7);
    EXPECT_EQ(rows[1].pdate, spaces10);
    EXPECT_EQ(rows[9].pname, spaces10);

    std::string lines = blanklines(10) + "Extra\r\n 99\r\n2024/03/05\r\n";
    EXPECT_EQ(readinterchange(lines).back().pscore, 0);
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
    DamagedCase{"short", bytesof(old("Ann", 900)) + "Bob       \x32", -5, tableof({old("Ann", 900), {fixed10("Bob"), 0, spaces10}})},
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

// Fails the first matching step of the file of that name, with no room left.
FaultHook diskfull(FileStep step, std::string name)
{
    return [step, name = std::move(name), done = false](FileStep now, const fs::path& file) mutable {
        if (done || now != step || file.filename() != name) return 0;
        done = true;
        return ENOSPC;
    };
}

void expectnotsaved(const Desk& desk, const std::string& reason)
{
    ASSERT_EQ(desk.dialogs.messages.size(), 1U);
    const testing::ShownBox& box = desk.dialogs.messages[0];
    EXPECT_EQ(box.title, "高分榜");
    EXPECT_EQ(box.style, BoxStyle::Exclamation);
    EXPECT_EQ(box.text.rfind("無法儲存分數:" + reason + "。\n檔案:", 0), 0U) << box.text;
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

TEST(SaveScoreFails, MessageNamesTheReasonAndTheFile)
{
    Desk desk;
    desk.fault = diskfull(FileStep::write, "userscore3.new");
    desk.save(5);
    ASSERT_EQ(desk.dialogs.messages.size(), 1U);
    EXPECT_EQ(desk.dialogs.messages[0].text,
              "無法儲存分數:磁碟空間不足。\n檔案:" + utf8path(desk.dir / "userscore3.new") + "\n高分榜沒有變更。");
}

TEST(SaveScoreFails, FolderNamedLikeTheTable)
{
    Desk desk;
    fs::create_directory(desk.table());
    desk.save(5);
    expectnotsaved(desk, "已有一個同名的資料夾");
    EXPECT_TRUE(desk.dialogs.inputs.empty());  // told before being asked a name
    EXPECT_TRUE(fs::is_directory(desk.table()));
    desk.expectnoscratch();
}

TEST(SaveScoreFails, FileWhereTheFolderShouldBe)
{
    Desk desk;
    putbytes(desk.dir / "game", "not a folder");
    savescore(5, 8, {desk.dir / "game", desk.dialogs, desk.clock});
    expectnotsaved(desk, "路徑上有一個與資料夾同名的檔案");
    EXPECT_TRUE(desk.dialogs.inputs.empty());
    EXPECT_EQ(getbytes(desk.dir / "game"), "not a folder");
}

TEST(SaveScoreFails, NoFolderAtAll)
{
    Desk desk;
    savescore(5, 8, {desk.dir / "gone", desk.dialogs, desk.clock});
    expectnotsaved(desk, "找不到遊戲所在的資料夾");
    EXPECT_FALSE(fs::exists(desk.dir / "gone"));
}

TEST(SaveScoreFails, FoldersInTheWayOfTheScratchOrTheNewFile)
{
    for (const char* name : {"temp.txt", "userscore3.new"}) {
        SCOPED_TRACE(name);
        Desk desk;
        const std::string stored = tableof({old("Ann", 900)});
        putbytes(desk.table(), stored);
        fs::create_directory(desk.dir / name);
        desk.save(950);
        expectnotsaved(desk, "已有一個同名的資料夾");
        EXPECT_EQ(getbytes(desk.table()), stored);
        EXPECT_TRUE(fs::is_directory(desk.dir / name));  // not ours to remove
    }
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
    EXPECT_EQ((*rows)[0].pname, "Ann       ");
    EXPECT_EQ((*rows)[1].pscore, 0);
    fs::create_directory(desk.dir / "userscore4");
    EXPECT_THROW(loadtable(desk.dir.path(), 15), FileError);
}

} // namespace
} // namespace tessaro
