// The floor for the start benchmark: a Qt program with one label that quits
// as soon as its window has been exposed.
#include "QuitWhenExposed.hpp"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Halvane"));
    QuitWhenExposed quitter;
    label.installEventFilter(&quitter);
    label.show();
    return QApplication::exec();
}
