#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Support/Platform/Graphics/TextExpectedImage.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

void drawLine(short v, const std::string& bytes) {
    MoveTo(6, v);
    DrawText(bytes.data(), 0, static_cast<short>(bytes.size()));
}

// Osaka's Latin letters come from DejaVu Sans and its Japanese from IPAGothic, in each face;
// a change of font or fallback shows here first.
TEST(TextImage, OsakaFacesAndSizesDrawAsTheReference) {
    TextTestPort port(260, 96);
    std::string line = sjis("Memo 日本語のメモ ｶﾀｶﾅ Ag!");
    drawLine(16, line);
    TextFace(bold);
    drawLine(34, line);
    TextFace(italic | underline);
    drawLine(52, line);
    TextFace(normal);
    TextSize(18);
    RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    drawLine(82, line);
    EXPECT_TRUE(matchesExpectedImage(port.world(), "osaka-faces"));
}

}  // namespace
