// The leaderboard's banner picture, drawn in code.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>

namespace tessaro {

// The title "Tessaro 智高手快榜" in the Kai face on a red band, between two
// small boards of tiles, filling a picture of the given size in
// device-independent pixels, drawn for a screen of that pixel ratio.
QPixmap bannerpicture(QSize size, double pixelratio = 1.0);

// The banner as the leaderboard shows it: drawn again for its size and for
// the pixels of the screen it is on, so that it is sharp at every scale.
class BannerLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent* event) override;

private:
    void redraw();
};

} // namespace tessaro
