// The help window Form6: how to play, and a button that closes it.
#pragma once

#include "ui/look/scaledlayout.h"

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace tessaro {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QPushButton* closebutton() const { return close_; }

private:
    void buildframe();
    void buildtexts();
    void buildclosebutton();
    // Every control and the window's size at a scale.
    void layoutat(double scale);

    QGroupBox* frame_ = nullptr;
    QPushButton* close_ = nullptr;
    ScaledLayout controls_;
};

} // namespace tessaro
