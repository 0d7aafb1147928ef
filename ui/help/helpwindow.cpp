// The help window: a framed page of rules on a dark red ground.
#include "ui/help/helpwindow.h"

#include "ui/access/keys.h"
#include "ui/access/windowrole.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace tessaro {

namespace {

const QColor helpground{64, 0, 0};
constexpr double framepoints = 16.2;
constexpr double textpoints = 13.8;
constexpr double closepoints = 16.2;
// The client area on the screen, in twips.
constexpr QRect clienttwips{4680, 4644, 6384, 4284};

struct HelpText {
    const char* name;
    int left, top, width, height;
    const char* text;
};

// The three paragraphs, placed within the frame.
const std::array<HelpText, 3> helptexts{{
    {"Label5", 120, 360, 5772, 1452,
     "遊戲有3X3,4X4,5X5,6X6,7X7等五種盤面,各有9個,16個,25個,36個,49個等的小方格,其中有1~8或1~15...的連續數字,"
     "由電腦打亂分別安排在盤面上,另有一個是空格在拼盤位置的右下方"},
    {"Label6", 120, 1800, 5532, 1452,
     "您可以利用滑鼠左鍵點擊數字方格,如果您滑鼠所點的方格的上下左右是空格,則您就能移動數字方格到空格,"
     "最後使得數字方格按順序從小到大在盤面上從左向右由上而下排列,且空格就在拼盤的右下角,就大功告成"},
    {"Label7", 120, 3360, 4332, 372, "祝您順利拼排成功"},
}};

// The keys, for those who play by ear: heard after the rules, never shown.
constexpr const char* keystext = "鍵盤：方向鍵把空格旁的方塊朝箭頭的方向推進空格，F1到F5切換盤面，"
                                 "F6讀出移動次數和經過時間，F7讀出整個盤面，F8讀出空格所在的列和欄";

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent)
{
    exposeaswindow(this);
    usegamekeys(this);
    setWindowTitle(QStringLiteral("遊戲說明"));
    setWindowIcon(windowicon());
    fillbackground(this, helpground);
    buildframe();
    buildtexts();
    buildclosebutton();

    // At its place on the screen; the screen may then ask for another place
    // or a smaller window.
    layoutat(1.0);
    setGeometry(twiprect(clienttwips, 1.0));
    new ScreenFit(this, [this](double scale) { layoutat(scale); });
    // The close button is the one control that takes the keyboard, so Enter
    // and Space close the window from the start.
    close_->setFocus();
}

void HelpWindow::buildframe()
{
    frame_ = new QGroupBox(QStringLiteral("拼盤遊戲說明"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    controls_.add(frame_, QRect(120, 240, 6132, 3852), kaifont(framepoints));
    fillbackground(frame_, windowyellow);
}

void HelpWindow::buildtexts()
{
    for (const HelpText& entry : helptexts) {
        auto* label = new QLabel(QString::fromUtf8(entry.text), frame_);
        label->setObjectName(QString::fromUtf8(entry.name));
        controls_.add(label, QRect(entry.left, entry.top, entry.width, entry.height), kaifont(textpoints));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Qt breaks Chinese text between any two characters, as the game needs.
        label->setWordWrap(true);
        fillbackground(label, windowyellow);
    }
}

void HelpWindow::buildclosebutton()
{
    close_ = new QPushButton(QStringLiteral("關閉"), frame_);
    close_->setObjectName(QStringLiteral("Command11"));
    controls_.add(close_, QRect(4920, 3240, 852, 612), kaifont(closepoints));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // The focus lands on the button as the window opens, and a screen
    // reader reads a focused button's description after its name: so the
    // rules are heard at once, word for word, then the keys, and again each
    // time the window comes back to the front.
    QStringList rules;
    for (const HelpText& entry : helptexts) rules << QString::fromUtf8(entry.text);
    rules << QString::fromUtf8(keystext);
    close_->setAccessibleDescription(rules.join(QLatin1Char('\n')));
}

void HelpWindow::layoutat(double scale)
{
    controls_.apply(scale);
    setFixedSize(twiprect(clienttwips, scale).size());
}

} // namespace tessaro
