// Widgets that assistive technology reads as one table: the board's tiles,
// the leaderboard's rows.
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace tessaro {

// Has screen readers see `cells` (row by row, `columns` to a row) as the
// cells of a table named `name`, headed by `headers` (one a column, or
// none), in place of the loose widgets they are among the children of
// `holder`. The widgets, their looks and their keyboard order stay as they
// are; a cell keeps its own name and actions. Call it before the window is
// first shown.
void exposeastable(QWidget* holder, const QString& name, const std::vector<QWidget*>& cells, int columns,
                   const std::vector<QWidget*>& headers = {});

} // namespace tessaro
