// The leaderboard window: one size's high-score table at a time.
#pragma once

#include "runtime/dialogs.h"

#include <QWidget>

#include <filesystem>

namespace tessaro {

class LeaderboardWindow : public QWidget {
    Q_OBJECT

public:
    LeaderboardWindow(std::filesystem::path folder, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    std::filesystem::path folder_;
    Dialogs& dialogs_;
};

} // namespace tessaro
