#pragma once
// Icon family files made for a test from PNG images the platform encodes: solid squares of
// one colour each, so a drawn pixel tells which image was chosen. Written under HOME, alone or
// as the icon resource of a bundle.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Files/Files.h"
#include "Platform/Graphics/PortImage.h"
#include "Support/Bundles.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace icontest {

namespace fs = std::filesystem;

inline fs::path home() { return fs::path(std::getenv("HOME")); }

inline std::vector<UInt8> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::vector<UInt8>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A PNG of a square of one opaque colour (0xRRGGBB), `side` pixels wide.
inline std::vector<UInt8> solidPNG(short side, std::uint32_t color) {
    qdtest::TestWorld world(qdtest::rect(0, 0, side, side), false);
    world.fill(qdtest::rect(0, 0, side, side), color);
    const fs::path file = home() / "solid.png";
    EXPECT_EQ(qvplat::writePortPNG(world.world(), file.string()), noErr);
    std::vector<UInt8> png = readBytes(file);
    fs::remove(file);
    return png;
}

struct Element {
    OSType type;
    std::vector<UInt8> data;
};

inline void appendBigEndian32(std::vector<UInt8>& out, UInt32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<UInt8>(value >> shift));
}

inline std::vector<UInt8> iconFamily(const std::vector<Element>& elements) {
    std::vector<UInt8> body;
    for (const Element& element : elements) {
        appendBigEndian32(body, element.type);
        appendBigEndian32(body, static_cast<UInt32>(element.data.size() + 8));
        body.insert(body.end(), element.data.begin(), element.data.end());
    }
    std::vector<UInt8> file;
    appendBigEndian32(file, 'icns');
    appendBigEndian32(file, static_cast<UInt32>(body.size() + 8));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline constexpr std::uint32_t kColor16 = 0xFF0000;
inline constexpr std::uint32_t kColor32 = 0x00FF00;
inline constexpr std::uint32_t kColor128 = 0x0000FF;

// Three sizes out of file order, and an old raw element that is skipped.
inline std::vector<UInt8> threeSizeFamily() {
    return iconFamily({{'ic07', solidPNG(128, kColor128)},
                       {'is32', std::vector<UInt8>(16 * 16 * 3, 0x55)},
                       {'icp4', solidPNG(16, kColor16)},
                       {'icp5', solidPNG(32, kColor32)}});
}

inline FSRef referenceTo(const fs::path& path) {
    FSRef ref{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr)
        << path;
    return ref;
}

// A bundle under HOME whose resources hold `name`.icns with these bytes.
inline fs::path writeIconBundle(const std::string& name, const std::vector<UInt8>& icns) {
    const fs::path bundle = home() / "Icons.bundle";
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>CFBundleIdentifier</key><string>com.example.qvtest.icons</string>\n"
        "</dict>\n</plist>\n";
    writeBytes(bundle / "Contents" / "Info.plist", std::vector<UInt8>(plist.begin(), plist.end()));
    writeBytes(bundle / "Contents" / "Resources" / (name + ".icns"), icns);
    return bundle;
}

// The bundle at `folder`, one reference owned by the caller.
inline CFBundleRef createBundle(const fs::path& folder) {
    CFBundleRef bundle = qvtest::createBundleAt(folder);
    EXPECT_NE(bundle, nullptr) << folder;
    return bundle;
}

}  // namespace icontest
