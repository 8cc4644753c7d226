#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
#include "Platform/Files/Files.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;
using cgtest::kBlue;
using cgtest::kClear;
using cgtest::kGreen;
using cgtest::kRed;
using cgtest::kYellow;
using cgtest::Pixel;

// A 2 x 2 image: red and green on its first (top) row, blue and yellow below.
std::vector<UInt8> fourColourPNG() {
    Bitmap source(2, 2);
    CGContext* context = source.context();
    const struct {
        CGFloat x, y, red, green, blue;
    } cells[] = {{0, 1, 1, 0, 0}, {1, 1, 0, 1, 0}, {0, 0, 0, 0, 1}, {1, 0, 1, 1, 0}};
    for (const auto& cell : cells) {
        CGContextSetRGBFillColor(context, cell.red, cell.green, cell.blue, 1);
        CGContextFillRect(context, CGRectMake(cell.x, cell.y, 1, 1));
    }
    return cgtest::pngBytes(source);
}

CGDataProviderRef providerForFile(const std::string& path) {
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()),
        false);
    CGDataProviderRef provider = CGDataProviderCreateWithURL(url);
    CFRelease(url);
    return provider;
}

// The colour of each quadrant of a 20 x 20 bitmap, read at points clear of the seams.
struct Quadrants {
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

Quadrants quadrants(const Bitmap& bitmap) {
    return Quadrants{bitmap.row(3, 3), bitmap.row(16, 3), bitmap.row(3, 16), bitmap.row(16, 16)};
}

void expectQuadrants(const Quadrants& seen, const Quadrants& expected, const char* what) {
    EXPECT_EQ(seen.topLeft, expected.topLeft) << what << ": top left";
    EXPECT_EQ(seen.topRight, expected.topRight) << what << ": top right";
    EXPECT_EQ(seen.bottomLeft, expected.bottomLeft) << what << ": bottom left";
    EXPECT_EQ(seen.bottomRight, expected.bottomRight) << what << ": bottom right";
}

const Quadrants kUpright{kRed, kGreen, kBlue, kYellow};
const Quadrants kUpsideDown{kBlue, kYellow, kRed, kGreen};

TEST(CGImageCreateWithPNGDataProvider, ReadsTheImageSize) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 2u);
    EXPECT_EQ(CGImageGetHeight(image), 2u);
    EXPECT_EQ(CFGetTypeID(image), CGImageGetTypeID());
    CGImageRelease(image);
}

TEST(CGContextDrawImage, ScalesATwoByTwoImageIntoFourQuadrants) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG());
    ASSERT_NE(image, nullptr);
    for (bool interpolate : {true, false}) {
        Bitmap bitmap(20, 20);
        CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 20, 20), image);
        expectQuadrants(quadrants(bitmap), kUpright,
                        interpolate ? "smooth scaling" : "nearest pixel");
        EXPECT_EQ(bitmap.row(0, 0), kRed) << "the edges repeat the image, not transparency";
        EXPECT_EQ(bitmap.row(19, 19), kYellow);
    }
    CGImageRelease(image);
}

TEST(CGContextDrawImage, NearestPixelScalingKeepsHardEdges) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG(), false);
    ASSERT_NE(image, nullptr);
    Bitmap bitmap(20, 20);
    CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 20, 20), image);
    EXPECT_EQ(bitmap.count(kRed), 100u);
    EXPECT_EQ(bitmap.count(kYellow), 100u);
    CGImageRelease(image);
}

TEST(CGContextDrawImage, StaysInsideTheRectangle) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG());
    Bitmap bitmap(20, 20);
    CGContextDrawImage(bitmap.context(), CGRectMake(5, 5, 10, 10), image);
    EXPECT_EQ(bitmap.count(kClear), 400u - 100u);
    EXPECT_EQ(bitmap.at(5, 14), kRed) << "the image's top left at the rectangle's top left";
    EXPECT_EQ(bitmap.at(14, 5), kYellow);
    CGImageRelease(image);
}

TEST(CGImageCreateWithPNGDataProvider, RefusesBytesThatAreNoReadablePNG) {
    std::vector<UInt8> png = fourColourPNG();
    std::vector<UInt8> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<UInt8> corrupt = png;
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    // A header that claims 100000 x 100000 pixels and nothing after it.
    std::vector<UInt8> huge(png.begin(), png.begin() + 33);
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    const std::string text = "GIF89a: not a PNG at all, though long enough to have a header";
    const struct {
        const char* label;
        std::vector<UInt8> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"text", std::vector<UInt8>(text.begin(), text.end())},
        {"signature only", std::vector<UInt8>(png.begin(), png.begin() + 8)},
        {"first half of a PNG", truncated},
        {"scrambled image data", corrupt},
        {"header claiming a huge image", huge},
    };
    for (const auto& c : cases) {
        CGImageRef image = cgtest::imageFromPNG(c.bytes);
        EXPECT_EQ(image, nullptr) << c.label;
        CGImageRelease(image);
    }
}

TEST(HIViewDrawCGImage, DrawsUprightInAViewsFlippedContext) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG());
    ASSERT_NE(image, nullptr);
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_t* cr = cairo_create(window);
    CGContextRef context = qvplat::createViewContext(cr, 20);
    CGRect bounds = CGRectMake(0, 0, 20, 20);
    EXPECT_EQ(HIViewDrawCGImage(context, &bounds, image), noErr);
    CGContextRelease(context);
    cairo_destroy(cr);

    auto* pixels = reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(window));
    int stride = cairo_image_surface_get_stride(window) / 4;
    auto at = [&](int x, int y) { return Pixel{pixels[y * stride + x]}; };
    expectQuadrants({at(3, 3), at(16, 3), at(3, 16), at(16, 16)}, kUpright, "view context");
    cairo_surface_destroy(window);
    CGImageRelease(image);
}

// The view's context, like the platform's, is flipped under the image drawing that assumes
// y up: the reason HIViewDrawCGImage exists.
TEST(CGContextDrawImage, IsUpsideDownInAViewsFlippedContext) {
    CGImageRef image = cgtest::imageFromPNG(fourColourPNG());
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_t* cr = cairo_create(window);
    CGContextRef context = qvplat::createViewContext(cr, 20);
    CGContextDrawImage(context, CGRectMake(0, 0, 20, 20), image);
    CGContextRelease(context);
    cairo_destroy(cr);
    auto* pixels = reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(window));
    int stride = cairo_image_surface_get_stride(window) / 4;
    auto at = [&](int x, int y) { return Pixel{pixels[y * stride + x]}; };
    expectQuadrants({at(3, 3), at(16, 3), at(3, 16), at(16, 16)}, kUpsideDown, "view context");
    cairo_surface_destroy(window);
    CGImageRelease(image);
}

TEST(HIViewDrawCGImage, RefusesMissingArguments) {
    Bitmap bitmap(2, 2);
    CGRect bounds = CGRectMake(0, 0, 2, 2);
    EXPECT_EQ(HIViewDrawCGImage(bitmap.context(), &bounds, nullptr), paramErr);
    EXPECT_EQ(HIViewDrawCGImage(bitmap.context(), nullptr, nullptr), paramErr);
    EXPECT_EQ(HIViewDrawCGImage(nullptr, &bounds, nullptr), paramErr);
}

TEST(CGBitmapContextCreateImage, CopiesThePixelsAsTheyAreNow) {
    Bitmap bitmap(4, 4);
    bitmap.paint(0, 0, 1);
    CGImageRef image = CGBitmapContextCreateImage(bitmap.context());
    bitmap.paint(1, 0, 0);
    Bitmap target(4, 4);
    CGContextDrawImage(target.context(), CGRectMake(0, 0, 4, 4), image);
    EXPECT_EQ(target.count(kBlue), 16u) << "drawing after the copy does not reach it";
    CGImageRelease(image);
}

TEST(CGDataProvider, CallsTheReleaseCallbackOnceWhenItGoes) {
    static int released = 0;
    static const void* releasedData = nullptr;
    released = 0;
    const UInt8 bytes[] = {1, 2, 3};
    int info = 0;
    CGDataProviderRef provider = CGDataProviderCreateWithData(&info, bytes, sizeof bytes,
                                                              [](void* i, const void* d, size_t) {
                                                                  ++*static_cast<int*>(i);
                                                                  ++released;
                                                                  releasedData = d;
                                                              });
    CGDataProviderRetain(provider);
    CGDataProviderRelease(provider);
    EXPECT_EQ(released, 0) << "one reference is left";
    CFDataRef copy = CGDataProviderCopyData(provider);
    EXPECT_EQ(CFDataGetLength(copy), 3);
    CFRelease(copy);
    CGDataProviderRelease(provider);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(releasedData, bytes);
}

TEST(CGDataProvider, ReadsImagesFromCFDataAndFromAFileURL) {
    std::vector<UInt8> png = fourColourPNG();
    CFDataRef data = CFDataCreate(nullptr, png.data(), static_cast<CFIndex>(png.size()));
    CGDataProviderRef fromData = CGDataProviderCreateWithCFData(data);
    CFRelease(data);
    std::string path = cgtest::homeFile("four.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    CGDataProviderRef fromFile = providerForFile(path);
    for (CGDataProviderRef provider : {fromData, fromFile}) {
        ASSERT_NE(provider, nullptr);
        CGImageRef image =
            CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault);
        EXPECT_EQ(CGImageGetWidth(image), 2u);
        CGImageRelease(image);
        CGDataProviderRelease(provider);
    }
}

TEST(CGDataProviderCreateWithURL, NullForWhatIsNoRegularFile) {
    std::filesystem::create_directory(cgtest::homeFile("folder"));
    for (const char* name : {"missing.png", "folder"}) {
        EXPECT_EQ(providerForFile(cgtest::homeFile(name)), nullptr) << name;
    }
    UnansweredFifo fifo(cgtest::homeFile("fifo.png"));
    CGDataProviderRef provider = nullptr;
    EXPECT_TRUE(fifo.returnsPromptly([&] { provider = providerForFile(fifo.path()); }))
        << "opening the FIFO waited for a writer";
    EXPECT_EQ(provider, nullptr);
}

TEST(WriteContextPNG, WrittenFileReadsBackWithTheSamePixels) {
    Bitmap drawn(7, 5);
    CGContext* context = drawn.context();
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 3, 5));
    CGContextSetRGBFillColor(context, 0, 0, 1, 0.5);
    CGContextFillRect(context, CGRectMake(3, 0, 2, 2));
    CGImageRef image = cgtest::imageFromPNG(cgtest::pngBytes(drawn));
    ASSERT_NE(image, nullptr);
    Bitmap read(7, 5);
    CGContextDrawImage(read.context(), CGRectMake(0, 0, 7, 5), image);
    for (size_t y = 0; y < 5; ++y)
        for (size_t x = 0; x < 7; ++x)
            EXPECT_EQ(read.row(x, y), drawn.row(x, y)) << "at (" << x << ", " << y << ")";
    CGImageRelease(image);
}

TEST(WriteContextPNG, FailsForAPlaceThatCannotBeWritten) {
    Bitmap bitmap(2, 2);
    EXPECT_EQ(qvplat::writeContextPNG(bitmap.context(), "/nonexistent/folder/x.png"), ioErr);
    EXPECT_EQ(qvplat::writeContextPNG(nullptr, cgtest::homeFile("x.png")), paramErr);
}

}  // namespace
