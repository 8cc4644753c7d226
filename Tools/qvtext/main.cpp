#include "Tools/qvtext/Cli.h"

int main(int argc, char** argv) { return qvtext::run(argc, argv); }
