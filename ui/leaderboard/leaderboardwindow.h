// The leaderboard window 名次榜: one size's high-score table at a time.
#pragma once

#include "scores/places.h"
#include "scores/record.h"
#include "ui/dialogs.h"
#include "ui/look/scaledlayout.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tessaro {

class Announcer;

// The five label arrays that make up the ten rows, in their columns' order.
enum class Column { rank, name, score, size, date };
inline constexpr std::size_t columncount = 5;
// The size buttons, 3X3 to 7X7.
inline constexpr std::size_t levelcount = 5;

class LeaderboardWindow : public QWidget {
    Q_OBJECT

public:
    // Builds the window as it loads: ten empty rows under the instruction
    // frame, nothing read yet.
    LeaderboardWindow(TableFolders folders, Dialogs& dialogs, QWidget* parent = nullptr);

    // Element `row` (0 to 9) of a column's label array.
    QLabel* cell(Column column, int row) const;
    QPushButton* levelbutton(int index) const { return levels_.at(static_cast<std::size_t>(index)); }
    QPushButton* closebutton() const { return close_; }
    QGroupBox* instructionframe() const { return frame_; }

    // The tile count of the last size button pressed; 0 before any.
    int chosentiles() const { return chosen_; }
    // What a screen reader was last told about this window.
    const Announcer& announcer() const { return *announcer_; }

private:
    void buildbanner();
    void buildheaders();
    void buildrows();
    void buildframe();
    void buildbuttons();
    // Every control and the window's size at a scale.
    void layoutat(double scale);
    // The rows as one table to a screen reader, and its voice.
    void exposetable();

    // A size button's click: that size's table, or word that it has none.
    void showlevel(std::size_t index);
    void showrows(const std::vector<ScoreRecord>& rows, const QString& sizecaption);
    void setrow(std::size_t row, const std::array<QString, columncount>& texts);
    // The rows as a screen reader reads them out once a size is shown.
    QString reading(const QString& sizecaption) const;

    TableFolders folders_;
    Dialogs& dialogs_;
    int chosen_ = 0;
    std::array<std::array<QLabel*, tablerows>, columncount> cells_{};
    std::vector<QWidget*> headers_;
    Announcer* announcer_ = nullptr;
    std::array<QPushButton*, levelcount> levels_{};
    QGroupBox* frame_ = nullptr;
    QPushButton* close_ = nullptr;
    ScaledLayout controls_;
};

} // namespace tessaro
