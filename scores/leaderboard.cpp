// The leaderboard window.
#include "scores/leaderboard.h"

namespace tessaro {

// Takes the folder by value and keeps only a reference to the dialogs, which must outlive the
// window.
LeaderboardWindow::LeaderboardWindow(std::filesystem::path folder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Tessaro排行榜"));
}

} // namespace tessaro
