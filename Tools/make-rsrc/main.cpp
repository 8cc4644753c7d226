// make-rsrc <folder> <output.rsrc>: builds a resource file from a folder of resources, one
// sub-folder per type (Platform/Files/ResourceFileFormat.md). WAV files among the 'snd '
// resources become sampled sounds.
#include <cstdio>
#include <fstream>
#include <string>

#include "Platform/Files/ResourceFolder.h"
#include "Platform/Media/Sound.h"
#include "Platform/Media/WaveFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-rsrc <folder> <output.rsrc>\n");
        return 2;
    }
    const qvplat::ResourceConversion conversions[] = {
        {.type = soundListRsrc, .extension = ".wav", .convert = &qvplat::soundResourceFromWave},
    };
    std::string error;
    auto bytes = qvplat::buildResourceFile(argv[1], &error, conversions);
    if (!bytes) {
        std::fprintf(stderr, "make-rsrc: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<long>(bytes->size()));
    if (!out.flush()) {
        std::fprintf(stderr, "make-rsrc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
