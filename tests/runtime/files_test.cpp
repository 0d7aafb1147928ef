// Whole-file reads and the all-or-nothing replace, against real files.
#include "runtime/files.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::getbytes;
using testing::putbytes;
using testing::TempDir;

// Fails the given step of the given file once, with the given error.
FaultHook failonce(FileStep step, fs::path file, int code)
{
    return [step, file = std::move(file), code, done = false](FileStep now, const fs::path& which) mutable {
        if (done || now != step || which != file) return 0;
        done = true;
        return code;
    };
}

std::error_code errc(std::errc value) { return std::make_error_code(value); }

TEST(ReadFile, TellsAbsentFromUnreadable)
{
    TempDir dir;
    EXPECT_EQ(readfile(dir / "none"), std::nullopt);
    EXPECT_EQ(readfile(dir / "nofolder" / "none"), std::nullopt);

    fs::create_directory(dir / "folder");
    putbytes(dir / "plain", "abc");
    // Something that opens but is not a plain file: a pipe, or on Windows
    // the device that the name "nul" means in every folder.
#ifdef _WIN32
    const fs::path device = dir / "nul";
#else
    const fs::path device = dir / "pipe";
    ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
#endif
    struct Unreadable {
        fs::path file;
        std::errc code;
    };
    for (const auto& [file, code] : {Unreadable{dir / "folder", std::errc::is_a_directory},
                                     Unreadable{dir / "plain" / "inside", std::errc::not_a_directory},
                                     Unreadable{device, std::errc::invalid_argument}}) {
        try {
            readfile(file);
            ADD_FAILURE() << file << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), errc(code)) << file;
            EXPECT_EQ(error.file(), file);
        }
    }
}

TEST(ReadFile, StopsAtTheLimit)
{
    TempDir dir;
    putbytes(dir / "long", std::string(10000, 'x'));
    EXPECT_EQ(readfile(dir / "long", 220)->size(), 220U);
    EXPECT_EQ(readfile(dir / "long")->size(), 10000U);
    putbytes(dir / "empty", "");
    EXPECT_EQ(readfile(dir / "empty"), std::string());
}

TEST(FileExists, OnlyForFiles)
{
    TempDir dir;
    putbytes(dir / "plain", "");
    fs::create_directory(dir / "folder");
    EXPECT_TRUE(fileexists(dir / "plain"));
    EXPECT_FALSE(fileexists(dir / "folder"));
    EXPECT_FALSE(fileexists(dir / "none"));
}

TEST(WriteFile, CreatesAndEmpties)
{
    TempDir dir;
    writefile(dir / "temp.txt", "a much longer first text");
    writefile(dir / "temp.txt", "short");
    EXPECT_EQ(getbytes(dir / "temp.txt"), "short");
    fs::create_directory(dir / "folder");
    EXPECT_THROW(writefile(dir / "folder", "x"), FileError);
}

TEST(ReplaceFile, CreatesAndReplacesLeavingNothingBeside)
{
    TempDir dir;
    const fs::path file = dir / "table";
    replacefile(file, "first");
    EXPECT_EQ(getbytes(file), "first");
    putbytes(newfileof(file), "left over from a crash, and longer");
    replacefile(file, "second");
    EXPECT_EQ(getbytes(file), "second");
    EXPECT_FALSE(fs::exists(newfileof(file)));
}

TEST(ReplaceFile, AnyFailedStepKeepsTheOldBytes)
{
    struct Step {
        FileStep step;
        bool onnewfile;  // the step works on the new file beside the table
    };
    for (const auto& [step, onnewfile] : {Step{FileStep::open, true}, Step{FileStep::write, true},
                                          Step{FileStep::sync, true}, Step{FileStep::close, true},
                                          Step{FileStep::rename, false}}) {
        TempDir dir;
        const fs::path file = dir / "table";
        putbytes(file, "old");
        const fs::path target = onnewfile ? newfileof(file) : file;
        try {
            replacefile(file, "new bytes", failonce(step, target, ENOSPC));
            ADD_FAILURE() << "step " << static_cast<int>(step) << " did not fail";
        } catch (const FileError& error) {
            EXPECT_EQ(error.step(), step);
            EXPECT_EQ(error.code(), errc(std::errc::no_space_on_device));
        }
        EXPECT_EQ(getbytes(file), "old") << static_cast<int>(step);
        EXPECT_FALSE(fs::exists(newfileof(file))) << static_cast<int>(step);
    }
}

TEST(ReplaceFile, FolderInThePlaceOfTheFileStays)
{
    TempDir dir;
    fs::create_directory(dir / "table");
    putbytes(dir / "table" / "inside", "kept");
    EXPECT_THROW(replacefile(dir / "table", "new"), FileError);
    EXPECT_EQ(getbytes(dir / "table" / "inside"), "kept");
    EXPECT_FALSE(fs::exists(newfileof(dir / "table")));

    // A folder where the new file would go is not ours to remove.
    putbytes(dir / "other", "old");
    fs::create_directory(newfileof(dir / "other"));
    EXPECT_THROW(replacefile(dir / "other", "new"), FileError);
    EXPECT_EQ(getbytes(dir / "other"), "old");
    EXPECT_TRUE(fs::is_directory(newfileof(dir / "other")));
}

TEST(RemoveFile, GoneIsFineFolderIsNot)
{
    TempDir dir;
    putbytes(dir / "temp.txt", "x");
    removefile(dir / "temp.txt");
    EXPECT_FALSE(fs::exists(dir / "temp.txt"));
    EXPECT_NO_THROW(removefile(dir / "temp.txt"));
    fs::create_directory(dir / "folder");
    EXPECT_THROW(removefile(dir / "folder"), FileError);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(ReplaceFile, ReadOnlyFolderIsReported)
{
    if (!testing::folderpermissions()) GTEST_SKIP() << "a read-only folder still takes new files here";
    testing::unprivileged([] {
        TempDir dir;
        putbytes(dir / "table", "old");
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        try {
            replacefile(dir / "table", "new");
            ADD_FAILURE() << "a read-only folder took the file";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), errc(std::errc::permission_denied));
        }
        EXPECT_EQ(getbytes(dir / "table"), "old");
    });
}

} // namespace
} // namespace tessaro
