#include "app/run/program.h"

int main(int argc, char** argv) { return app::runProgram(argc, argv); }
