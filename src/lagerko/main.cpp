#include "lagerko/forms/core/program.h"

#include <QDir>

int main(int argc, char **argv)
{
    lagerko::Application app(argc, argv);
    return lagerko::runProgram(app, QDir::currentPath());
}
