// The yardstick for the game's start-up: an empty Qt main window with a menu
// bar and a 4×4 grid of buttons, nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    for (const char* title : {"Game", "Scores", "Help", "Exit"}) window.menuBar()->addMenu(QString::fromLatin1(title));
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    constexpr int side = 4;
    for (int i = 0; i < side * side; ++i) layout->addWidget(new QPushButton(QString::number(i + 1)), i / side, i % side);
    window.setCentralWidget(grid);
    window.show();
    return QApplication::exec();
}
