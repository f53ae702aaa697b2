/*
 * Starts the program with the current directory as its folder.
 */
#include "zuzaro/forms/core/program.h"

#include <QDir>

int main(int argc, char **argv)
{
    app::Application app(argc, argv);
    return zuzaro::runProgram(app, QDir::currentPath());
}
