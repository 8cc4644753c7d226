#include "Tools/qvtext/Cli.h"

#include <cstdio>

namespace qvtext {
int run(int, char**) {
    std::fputs("qvtext " QV_VERSION "\n", stdout);
    return 0;
}
}  // namespace qvtext
