// The real message and input boxes: their texts, icons and buttons, with a
// timer standing in for the player's hand.
#include "ui/qtdialogs.h"

#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "tests/support/pixels.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tessaro {
namespace {

// Runs `act` on the modal box once it is open.
void whenopen(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

TEST(QtDialogs, MessageBoxShowsItsTextIconAndOneButton)
{
    struct Case { BoxStyle style; QMessageBox::Icon icon; };
    for (const Case c : {Case{BoxStyle::Exclamation, QMessageBox::Warning}, Case{BoxStyle::Information, QMessageBox::Information}}) {
        QString text, title, oktext;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            oktext = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        QtDialogs().message(" 您目前所選擇顯示的 智高手快榜 尚未開張!! \n\r 等您來列名榜上!!  ", "完成", c.style);
        // LF CR is one line break on the screen; every blank stays.
        EXPECT_EQ(text, QStringLiteral(" 您目前所選擇顯示的 智高手快榜 尚未開張!! \n 等您來列名榜上!!  "));
        EXPECT_EQ(oktext, QStringLiteral("確定"));
        EXPECT_EQ(title, QStringLiteral("完成"));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, 1);
    }
}

// The box's text is drawn the game's way through the label Qt shows it in,
// which Qt does not hand out: a Qt that shows it otherwise fails here.
TEST(QtDialogs, TheGameFindsTheLabelThatShowsTheBoxsText)
{
    for (const char* text : {" 耶!! 您很棒喔! 花了 1 分 5 秒就完成了!! 您獲得: 998分",
                             " 您目前所選擇顯示的 智高手快榜 尚未開張!! \n\r 等您來列名榜上!!  "}) {
        SCOPED_TRACE(text);
        QString shown;
        bool visible = false;
        QRect ink;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            const QLabel* label = messagelabel(*box);
            ASSERT_NE(label, nullptr) << "no label of the box shows its text";
            shown = label->text();
            visible = label->isVisible() && box->isAncestorOf(label);
            const QImage image = testing::picture(const_cast<QLabel*>(label));
            ink = testing::inkbounds(image, image.rect(), QColor::fromRgb(testing::commonest(image, image.rect())));
            box->button(QMessageBox::Ok)->click();
        });
        QtDialogs().message(text, "完成", BoxStyle::Information);
        EXPECT_EQ(shown, QString::fromUtf8(text).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
        EXPECT_TRUE(visible);
        EXPECT_GT(ink.width(), 100) << "the label draws no text";
    }
}

// How many rows of the picture, from the first with ink to the last.
int inkheight(const QImage& image)
{
    return testing::inkbounds(image, image.rect(), QColor::fromRgb(testing::commonest(image, image.rect()))).height();
}

// On a desktop with little room a box is shrunk as a whole, each smaller
// size measured as it is tried: the box ends whole inside the free area,
// and its label tall enough for all of its text.
TEST(QtDialogs, ABoxOnASmallDesktopIsShrunkWholeWithAllItsText)
{
    const QRect small(0, 0, 420, 200);
    usefreeareas([small](const QScreen&) { return small; });
    const char* verdict = " 耶!! 您太好了!棒極了喔! 花了 14 秒就完成了!!  您獲得: 1730分";
    QRect frame;
    int drawn = 0, whole = 0;
    double points = 0;
    whenopen([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        frame = box->frameGeometry();
        QLabel* label = messagelabel(*box);
        ASSERT_NE(label, nullptr);
        drawn = inkheight(testing::picture(label));
        // The same text drawn where nothing cuts it off.
        QImage uncut(label->width(), 10 * label->height(), QImage::Format_RGB32);
        uncut.fill(Qt::white);
        QPainter painter(&uncut);
        painter.setFont(label->font());
        const QRect text = label->contentsRect();
        drawclassictext(painter, QRect(text.topLeft(), QSize(text.width(), uncut.height())), Qt::AlignLeft | Qt::AlignTop,
                        true, label->text());
        painter.end();
        whole = inkheight(uncut);
        points = label->font().pointSizeF();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().message(verdict, "完成", BoxStyle::Exclamation);
    usefreeareas({});
    EXPECT_TRUE(small.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LT(points, 12) << "the box was not shrunk";
    EXPECT_EQ(drawn, whole) << "lines cut off";
}

TEST(QtDialogs, InputBoxGivesTheTypedTextOrNothingOnCancel)
{
    struct Case { const char* typed; bool ok; const char* result; };
    const Case cases[] = {{"許功蓋", true, "許功蓋"}, {nullptr, true, "Torvelin"}, {"Ann", false, ""}};
    for (const Case& c : cases) {
        QString preset, title, prompt, ok, cancel;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QInputDialog*>(widget);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            prompt = box->labelText();
            ok = box->okButtonText();
            cancel = box->cancelButtonText();
            auto* field = box->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            preset = field->text();
            if (c.typed) field->setText(QString::fromUtf8(c.typed));
            auto* buttons = box->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        const std::string name = QtDialogs().input("您是第一位玩家\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
        EXPECT_EQ(name, c.result);
        EXPECT_EQ(preset, QStringLiteral("Torvelin"));
        EXPECT_EQ(title, QStringLiteral("高分榜"));
        EXPECT_EQ(prompt, QStringLiteral("您是第一位玩家\n請輸入您的姓名後按確定"));
        EXPECT_EQ(ok, QStringLiteral("確定"));
        EXPECT_EQ(cancel, QStringLiteral("取消"));
    }
}

// A screen reader reads the name box's field by its prompt, and the
// offered name whole, selected, as one run of text: Orca joins runs of no
// length into a line one character short ("Torveli").
TEST(QtDialogs, TheNameBoxsFieldIsReadWhole)
{
    QString name, value, line, selected;
    int characters = 0, from = -1, to = -1, lastfrom = -1, lastto = -1;
    bool editable = false;
    whenopen([&](QWidget* widget) {
        auto* field = widget->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
        name = read->text(QAccessible::Name);
        value = read->text(QAccessible::Value);
        editable = read->state().editable && read->role() == QAccessible::EditableText;
        QAccessibleTextInterface* text = read->textInterface();
        ASSERT_NE(text, nullptr);
        characters = text->characterCount();
        text->attributes(0, &from, &to);
        text->attributes(characters - 1, &lastfrom, &lastto);
        line = text->text(from, to);
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        selected = text->text(start, end);
        // A screen reader's own typing reaches the field.
        ASSERT_NE(read->editableTextInterface(), nullptr);
        read->editableTextInterface()->replaceText(0, characters, QStringLiteral("許功蓋"));
        widget->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const std::string typed = QtDialogs().input("您是第一位玩家\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
    EXPECT_EQ(name, QStringLiteral("您是第一位玩家\n請輸入您的姓名後按確定"));
    EXPECT_EQ(value, QStringLiteral("Torvelin"));
    EXPECT_TRUE(editable);
    EXPECT_EQ(characters, 8);
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(0, 8));
    EXPECT_EQ(std::make_pair(lastfrom, lastto), std::make_pair(0, 8)) << "the last character is in the one run";
    EXPECT_EQ(line, QStringLiteral("Torvelin"));
    EXPECT_EQ(selected, QStringLiteral("Torvelin"));
    EXPECT_EQ(typed, "許功蓋");
}

// Whether a button shows anything in colour (an icon): its face, bevel and
// caption are all greys.
bool showscolour(QAbstractButton* button)
{
    const QImage image = testing::picture(button);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) - std::min({pixel.red(), pixel.green(), pixel.blue()}) > 40)
                return true;
        }
    return false;
}

// A label of the same size, text and layout in the Kai face alone, as the
// reference of what one face looks like: broken into the same lines, at
// blanks only, as the box breaks them.
QImage inkaialone(const QLabel* shown)
{
    QLabel reference(classiclines(shown->font(), shown->contentsRect().width(), shown->text()).join(QLatin1Char('\n')));
    reference.setFont(kaifont(12));
    reference.setAlignment(shown->alignment());
    reference.setContentsMargins(shown->contentsMargins());
    reference.setIndent(shown->indent());
    reference.setPalette(shown->palette());
    reference.resize(shown->size());
    return testing::picture(&reference);
}

// What a verdict box shows: its text, its label as drawn and as the Kai face
// alone would draw it, and whether its button shows an icon.
struct ShownVerdict {
    QString text;
    QImage label;
    QImage kaialone;
    bool okicon = true;
};

ShownVerdict showverdict(const char* verdict)
{
    ShownVerdict seen;
    whenopen([&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        auto* label = messagelabel(*box);
        ASSERT_NE(label, nullptr);
        seen.text = box->text();
        seen.label = testing::picture(label);
        seen.kaialone = inkaialone(label);
        seen.okicon = !box->button(QMessageBox::Ok)->icon().isNull() || showscolour(box->button(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().message(verdict, "完成", BoxStyle::Information);
    return seen;
}

// A run of columns with ink in them, in one line of text.
struct InkRun {
    int left = 0;
    int width = 0;
};

// The rows of the picture's last line of text, and the runs of columns
// with ink in it, left to right: one run a character where characters do
// not touch. Ink is anything but the commonest colour.
struct InkLine {
    QRgb ground = 0;
    int top = 0;
    int bottom = -1;
    std::vector<InkRun> runs;
};

bool inked(const QImage& image, int x, int y, QRgb ground) { return image.pixel(x, y) != ground; }

InkLine lastline(const QImage& image)
{
    InkLine line;
    line.ground = testing::commonest(image, image.rect());
    const auto rowinked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (inked(image, x, y, line.ground)) return true;
        return false;
    };
    int y = image.height() - 1;
    while (y >= 0 && !rowinked(y)) --y;
    line.bottom = y;
    while (y >= 0 && rowinked(y)) --y;
    line.top = y + 1;
    for (int x = 0; x <= image.width(); ++x) {
        bool drawn = false;
        for (int row = line.top; x < image.width() && row <= line.bottom && !drawn; ++row)
            drawn = inked(image, x, row, line.ground);
        if (drawn && (line.runs.empty() || line.runs.back().left + line.runs.back().width != x)) line.runs.push_back({x, 0});
        if (drawn) ++line.runs.back().width;
    }
    return line;
}

// The rows with ink in one column of the line: first and last, or none.
std::pair<int, int> inkrows(const QImage& image, const InkLine& line, int x)
{
    int first = line.bottom + 1;
    int last = line.top - 1;
    for (int y = line.top; y <= line.bottom; ++y)
        if (inked(image, x, y, line.ground)) {
            first = std::min(first, y);
            last = std::max(last, y);
        }
    return {first, last};
}

// The width of the minus in `line`, the last line of `image`: its ink
// begins at the first run that `plain`, the same line with a 1 in place of
// the minus, does not have, and goes on as far as the columns hold nothing
// but its bar (the digit after it may touch it). 0 when there is none.
int minuswidth(const QImage& image, const InkLine& line, const InkLine& plain)
{
    constexpr int thickestbar = 3;
    std::size_t at = 0;
    while (at < line.runs.size() && at < plain.runs.size() && line.runs[at].left == plain.runs[at].left &&
           line.runs[at].width == plain.runs[at].width)
        ++at;
    if (at == line.runs.size()) return 0;
    const InkRun& run = line.runs[at];
    const auto [bartop, barbottom] = inkrows(image, line, run.left);
    if (barbottom - bartop + 1 > thickestbar) return 0;
    int width = 0;
    for (int x = run.left; x < run.left + run.width; ++x, ++width) {
        const auto [top, bottom] = inkrows(image, line, x);
        if (top < bartop - 1 || bottom > barbottom + 1) break;
    }
    return width;
}

TEST(QtDialogs, BoxesDrawTheirTextInOneFaceWithAShortMinusAndButtonsWithoutIcons)
{
    // A verdict with a score of four digits: the Kai face alone, the digits
    // and Latin marks included, and a plain OK button.
    const char* positive = " 啊! 您要繼續加油喔! 花了 3 分 20 秒才完成了!! 您獲得:1250分";
    const ShownVerdict digits = showverdict(positive);
    EXPECT_EQ(digits.text.toStdString(), positive);
    EXPECT_TRUE(digits.label == digits.kaialone);
    EXPECT_FALSE(digits.okicon);

    // The same verdict with a negative score, the minus where the 1 was:
    // "-250" stays its text, and its minus is drawn no wider than the 0 of
    // the same score and takes no more room than the 1 did.
    const char* negative = " 啊! 您要繼續加油喔! 花了 3 分 20 秒才完成了!! 您獲得:-250分";
    const ShownVerdict minus = showverdict(negative);
    EXPECT_EQ(minus.text.toStdString(), negative);
    const InkLine line = lastline(minus.label);
    const InkLine withone = lastline(digits.label);
    ASSERT_GE(line.runs.size(), 2U);
    ASSERT_FALSE(withone.runs.empty());
    const int dash = minuswidth(minus.label, line, withone);
    const InkRun zero = line.runs[line.runs.size() - 2];  // the last before 分
    EXPECT_GT(dash, 0) << "no minus drawn";
    EXPECT_LE(dash, zero.width);
    const auto end = [](const InkLine& drawn) { return drawn.runs.back().left + drawn.runs.back().width; };
    EXPECT_LE(end(line), end(withone) + 1) << "the text after the minus is pushed to the right";
    EXPECT_FALSE(minus.okicon);

    // The name box: its prompt in the Kai face alone, 確定 and 取消 plain.
    QImage shown, reference;
    bool icons = true;
    whenopen([&](QWidget* widget) {
        auto* box = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(box, nullptr);
        const auto* prompt = box->findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        shown = testing::picture(const_cast<QLabel*>(prompt));
        reference = inkaialone(prompt);
        icons = false;
        for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
            icons = icons || !button->icon().isNull() || showscolour(button);
        box->reject();
    });
    QtDialogs().input("恭喜您!\n\r您可以名列智高手快排行榜前10名\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
    EXPECT_TRUE(shown == reference);
    EXPECT_FALSE(icons);
}

} // namespace
} // namespace tessaro
