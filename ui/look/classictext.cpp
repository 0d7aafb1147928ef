// Classic label text.
#include "ui/look/classictext.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tessaro {

namespace {

// The Kai face draws "-" as a dash wider than a digit; narrowed to a digit's
// width it reads as a minus beside the digits.
int minusstretch(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal dash = metrics.tightBoundingRect(QStringLiteral("-")).width();
    const qreal digit = metrics.tightBoundingRect(QStringLiteral("0")).width();
    if (dash <= digit || dash <= 0) return 100;
    return static_cast<int>(100 * digit / dash);
}

QList<QTextLayout::FormatRange> minusformats(const QString& line, const QFont& font)
{
    QList<QTextLayout::FormatRange> ranges;
    const int stretch = minusstretch(font);
    if (stretch == 100) return ranges;
    QFont narrow = font;
    narrow.setStretch(stretch);
    for (qsizetype i = line.indexOf(QLatin1Char('-')); i >= 0; i = line.indexOf(QLatin1Char('-'), i + 1)) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(i);
        range.length = 1;
        range.format.setFont(narrow, QTextCharFormat::FontPropertiesSpecifiedOnly);
        ranges.push_back(range);
    }
    return ranges;
}

// Blanks after the last character are not drawn and take no room, so they
// do not push a centred text aside.
QString withouttrailingblanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == QLatin1Char(' ')) --end;
    return line.left(end);
}

// One paragraph laid out in lines at most `width` wide (when wrapping).
struct Paragraph {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

Paragraph layoutparagraph(const QString& line, const QFont& font, qreal width, bool wrap)
{
    Paragraph paragraph{std::make_unique<QTextLayout>(line, font), 0};
    QTextLayout& layout = *paragraph.layout;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(minusformats(line, font));
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, paragraph.height));
        paragraph.height += row.height();
    }
    layout.endLayout();
    return paragraph;
}

// What a laid out paragraph draws, ink and room together.
qreal drawnwidth(const QTextLayout& layout)
{
    QRectF drawn;
    for (const QGlyphRun& run : layout.glyphRuns()) drawn |= run.boundingRect();
    return std::max(drawn.width(), layout.lineAt(0).naturalTextWidth());
}

// A single line wider than its box: the same face, narrower, until it fits
// with a pixel to spare at either end.
Paragraph fitparagraph(const QString& line, const QFont& font, qreal width)
{
    Paragraph paragraph = layoutparagraph(line, font, width, false);
    QFont narrow = font;
    for (int stretch = 99; drawnwidth(*paragraph.layout) > width - 2 && stretch > 1; --stretch) {
        narrow.setStretch(stretch);
        paragraph = layoutparagraph(line, narrow, width, false);
    }
    return paragraph;
}

bool digitat(const QString& line, qsizetype at)
{
    return at >= 0 && at < line.size() && line.at(at) >= QLatin1Char('0') && line.at(at) <= QLatin1Char('9');
}

// Whether the blanks from `blanks` to `word` stand beside a number: after
// one ("14 秒") or before one ("您獲得: 1734分", "-250").
bool besidenumber(const QString& line, qsizetype blanks, qsizetype word)
{
    const bool before = digitat(line, word) || (line.at(word) == QLatin1Char('-') && digitat(line, word + 1));
    return digitat(line, blanks - 1) || before;
}

// Where a wrapped paragraph may break: after a run of blanks, never inside
// a word, and never beside a number: the time and the score stay with the
// words around them, "花了 1 分 5 秒就完成了!!" and "您獲得: 1734分".
std::vector<qsizetype> blankbreaks(const QString& line)
{
    std::vector<qsizetype> breaks;
    qsizetype blanks = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char(' ') && line.at(i - 1) != QLatin1Char(' ')) blanks = i;
        if (line.at(i - 1) == QLatin1Char(' ') && line.at(i) != QLatin1Char(' ') && !besidenumber(line, blanks, i))
            breaks.push_back(i);
    }
    breaks.push_back(line.size());
    return breaks;
}

qreal naturalwidth(const QString& line, const QFont& font)
{
    constexpr qreal unbounded = 1e6;
    return layoutparagraph(line, font, unbounded, false).layout->lineAt(0).naturalTextWidth();
}

// One paragraph broken at blanks into lines at most `width` wide. A word
// (or a number with its words) wider than the box by itself stays one line
// of its own.
QStringList breakatblanks(const QString& line, const QFont& font, qreal width)
{
    QStringList lines;
    const std::vector<qsizetype> breaks = blankbreaks(line);
    qsizetype start = 0;
    while (start < line.size() || lines.empty()) {
        qsizetype end = -1;
        for (const qsizetype at : breaks) {
            if (at <= start) continue;
            if (end >= 0 && naturalwidth(withouttrailingblanks(line.mid(start, at - start)), font) > width) break;
            end = at;
        }
        if (end < 0) end = line.size();
        lines.push_back(withouttrailingblanks(line.mid(start, end - start)));
        start = end;
    }
    return lines;
}

// The text laid out in its box: its paragraphs and their height.
std::vector<Paragraph> layoutclassic(const QFont& font, qreal width, bool wrap, const QString& text, qreal& height)
{
    std::vector<Paragraph> paragraphs;
    height = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString shown = withouttrailingblanks(line);
        if (wrap) {
            // A word too wide by itself breaks where Qt would break it.
            for (const QString& part : breakatblanks(shown, font, width))
                paragraphs.push_back(layoutparagraph(part, font, width, true));
        } else {
            paragraphs.push_back(fitparagraph(shown, font, width));
        }
    }
    for (const Paragraph& paragraph : paragraphs) height += paragraph.height;
    return paragraphs;
}

qreal lineleft(const QTextLine& line, qreal width, Qt::Alignment alignment)
{
    const qreal room = width - line.naturalTextWidth();
    if (alignment & Qt::AlignHCenter) return room / 2;
    if (alignment & Qt::AlignRight) return room;
    return 0;
}

// The label's text drawn the classic way, in its own colour and font.
void paintclassic(QLabel& label)
{
    QPainter painter(&label);
    painter.setPen(label.palette().color(label.foregroundRole()));
    drawclassictext(painter, label.contentsRect(), label.alignment(), label.wordWrap(), label.text());
}

// An event filter that paints a foreign label as a ClassicLabel would.
class ClassicPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        paintclassic(*static_cast<QLabel*>(watched));
        return true;
    }
};

} // namespace

void drawclassictext(QPainter& painter, const QRect& box, Qt::Alignment alignment, bool wrap, const QString& text)
{
    const qreal width = box.width();
    qreal height = 0;
    const std::vector<Paragraph> paragraphs = layoutclassic(painter.font(), width, wrap, text, height);
    qreal top = box.top();
    if (alignment & Qt::AlignVCenter) top += (box.height() - height) / 2;
    else if (alignment & Qt::AlignBottom) top += box.height() - height;
    for (const Paragraph& paragraph : paragraphs) {
        for (int i = 0; i < paragraph.layout->lineCount(); ++i) {
            const QTextLine line = paragraph.layout->lineAt(i);
            line.draw(&painter, QPointF(box.left() + lineleft(line, width, alignment), top));
        }
        top += paragraph.height;
    }
}

QStringList classiclines(const QFont& font, int width, const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines += breakatblanks(withouttrailingblanks(line), font, width);
    return lines;
}

int classictextheight(const QFont& font, int width, bool wrap, const QString& text)
{
    qreal height = 0;
    layoutclassic(font, width, wrap, text, height);
    return static_cast<int>(std::ceil(height));
}

void ClassicLabel::paintEvent(QPaintEvent* /*event*/) { paintclassic(*this); }

void drawasclassic(QLabel* label)
{
    label->installEventFilter(new ClassicPainter(label));
}

} // namespace tessaro
