// The help window: how to play.
#pragma once

#include <QWidget>

namespace tessaro {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
};

} // namespace tessaro
