// Widgets that assistive technology reads as one table: the board's tiles,
// the leaderboard's rows.
#pragma once

#include "ui/access/unheard.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tessaro {

// Has screen readers see `cells` (row by row, `columns` to a row) as the
// cells of a table named `name`, headed by `headers` (one a column, or
// none), in place of the loose widgets they are among the children of
// `holder`. The widgets, their looks and their keyboard order stay as they
// are; a cell keeps its own name, description and actions, and a cell that
// shows nothing is named `emptyname`. Call it before the window is first
// shown.
void exposeastable(QWidget* holder, const QString& name, const std::vector<QWidget*>& cells, int columns,
                   const std::vector<QWidget*>& headers = {}, const QString& emptyname = {});

// While one lives, screen readers are told nothing of the cells of the
// table on `holder`: a change of every cell at once (a new deal, every tile
// enabled or disabled) would send them an event or two a cell, hundreds on
// the largest board, and a screen reader so flooded drops what the game
// says. When it ends, the cells come back to screen readers as new objects,
// so that none keeps a name or a state it knew of the old ones; the game's
// own words tell what changed.
class CellsChange {
public:
    explicit CellsChange(QWidget* holder);
    ~CellsChange();
    CellsChange(const CellsChange&) = delete;
    CellsChange& operator=(const CellsChange&) = delete;

private:
    QPointer<QWidget> holder_;
    std::optional<Unheard> unheard_;
};

} // namespace tessaro
