/*
 * Hands the application object and current directory to runProgram, returning its result.
 */
#include "lagerko/forms/core/program.h"

#include <QDir>

int main(int argc, char **argv)
{
    app::Application app(argc, argv);
    return lagerko::runProgram(app, QDir::currentPath());
}
