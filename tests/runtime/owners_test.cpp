// A replaced table as its player left it, whoever runs the game: the
// superuser, whom no permission bit stops, respects a read-only table too,
// and a table of another user's stays theirs. POSIX systems, as the superuser.
#include "runtime/files.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::getbytes;
using testing::putbytes;
using testing::TempDir;

constexpr uid_t nobody = 65534;

struct stat statusof(const fs::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

TEST(ReplaceFileAsSuperuser, LeavesAFileReadOnlyForEveryoneAsItIs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "not the superuser";
    TempDir dir;
    const fs::path table = dir / "userscore3";
    putbytes(table, "old");
    ASSERT_EQ(::chmod(table.c_str(), 0444), 0);
    try {
        replacefile(table, "new");
        ADD_FAILURE() << "a read-only table was replaced";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::error_code(EACCES, std::generic_category()));
    }
    EXPECT_EQ(getbytes(table), "old");
    EXPECT_EQ(statusof(table).st_mode & 07777, 0444U);
}

TEST(ReplaceFileAsSuperuser, KeepsTheOwnerGroupAndBitsOfAnotherUsersFile)
{
    if (::geteuid() != 0) GTEST_SKIP() << "not the superuser";
    TempDir dir;
    const fs::path table = dir / "userscore3";
    putbytes(table, "old");
    ASSERT_EQ(::chown(table.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(table.c_str(), 0640), 0);
    replacefile(table, "new");
    EXPECT_EQ(getbytes(table), "new");
    const struct stat status = statusof(table);
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nobody);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
}

} // namespace
} // namespace tessaro
