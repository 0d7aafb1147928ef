// The leaderboard's banner picture, drawn in code.
#pragma once

#include <QPixmap>
#include <QSize>

namespace tessaro {

// The title "Tessaro 智高手快榜" in the Kai face on a red band, between two
// small boards of tiles, filling a picture of the given size.
QPixmap bannerpicture(QSize size);

} // namespace tessaro
