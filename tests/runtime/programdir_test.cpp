// The program's folder: where the score tables go, found from the running program itself.
#include "runtime/programdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDir, IsTheFolderHoldingThisProgram)
{
    const fs::path folder = programdir();
    ASSERT_TRUE(folder.is_absolute()) << folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // The score tables are named by appending to this path: no separator at its end.
    EXPECT_FALSE(folder.filename().empty()) << folder;
    bool found = false;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().stem() == "runtime_tests" && entry.is_regular_file()) found = true;
    EXPECT_TRUE(found) << "runtime_tests is not in " << folder;
}

TEST(ProgramDir, DoesNotFollowTheCurrentFolder)
{
    const fs::path before = programdir();
    const fs::path started = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    const fs::path after = programdir();
    fs::current_path(started);
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace tessaro
