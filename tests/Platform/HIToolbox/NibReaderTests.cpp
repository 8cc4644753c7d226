// Reading nib text: what the reader keeps, and the malformed files it refuses with a reason.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Nib.h"
#include "Platform/HIToolbox/NibReader.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/HIToolbox/NibTestSupport.h"

namespace {

using nibtest::nib;
using qvplat::NibDocument;
using qvplat::NibMenu;
using qvplat::NibMenuBar;
using qvplat::NibWindow;

std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

NibDocument read(const std::string& text) {
    std::string error;
    std::optional<NibDocument> document = qvplat::readNib(bytesOf(text), &error);
    EXPECT_TRUE(document) << error;
    return document ? std::move(*document) : NibDocument{};
}

template <class Kind>
const Kind& object(const NibDocument& document, const std::string& name) {
    static const Kind missing{};
    auto found = document.objects.find(name);
    const Kind* kind =
        found == document.objects.end() ? nullptr : std::get_if<Kind>(&found->second);
    EXPECT_NE(kind, nullptr) << "no object \"" << name << "\" of the expected kind";
    return kind ? *kind : missing;
}

TEST(NibReader, KeepsWindowGeometryAsContentBoundsAndViewsInDocumentOrder) {
    NibDocument document = read(nib(R"(
        <window name="W" class="movableModal" attributes="closeBox  resizable" x="-10" y="40"
                width="300" height="200">
          <view kind="push" x="1.5" y="-2" width="80" height="20"/>
          <view><view kind="stxt"/></view>
        </window>)"));
    const NibWindow& window = object<NibWindow>(document, "W");
    EXPECT_EQ(window.windowClass, static_cast<WindowClass>(kMovableModalWindowClass));
    EXPECT_EQ(window.attributes, kWindowCloseBoxAttribute | kWindowResizableAttribute);
    EXPECT_EQ(window.bounds.top, 40);
    EXPECT_EQ(window.bounds.left, -10);
    EXPECT_EQ(window.bounds.bottom, 240);
    EXPECT_EQ(window.bounds.right, 290);
    EXPECT_FALSE(window.title) << "a window without a title keeps none";
    ASSERT_EQ(window.views.size(), 2u);
    EXPECT_EQ(window.views[0].kind.kind, static_cast<OSType>('push'));
    EXPECT_FLOAT_EQ(window.views[0].frame.origin.x, 1.5f);
    EXPECT_FLOAT_EQ(window.views[0].frame.origin.y, -2.0f);
    ASSERT_EQ(window.views[1].subviews.size(), 1u);
    EXPECT_EQ(window.views[1].kind.kind, static_cast<OSType>(kControlKindHIView));
    EXPECT_EQ(window.views[1].subviews[0].kind.kind, static_cast<OSType>('stxt'));
}

TEST(NibReader, AcceptsCommentsProcessingInstructionsAndCharacterReferences) {
    NibDocument document = read(
        "<?xml version=\"1.0\"?><!-- made by hand --><nib><?tool ignored?>"
        "<menu name=\"M\" title=\"A&amp;B &#x8A2D;\"><!-- none --></menu></nib>");
    EXPECT_EQ(object<NibMenu>(document, "M").title, "A&B \xE8\xA8\xAD");
}

TEST(NibReader, KeepsMenuBarMenusAndSubmenusNested) {
    NibDocument document = read(nib(R"(
        <menubar name="Bar">
          <menu id="128" title="File">
            <item text="Recent"><menu id="-3" title="Recent"><item text="One"/></menu></item>
          </menu>
          <menu id="129"/>
        </menubar>)"));
    const NibMenuBar& bar = object<NibMenuBar>(document, "Bar");
    ASSERT_EQ(bar.menus.size(), 2u);
    EXPECT_EQ(bar.menus[1].id, 129);
    ASSERT_EQ(bar.menus[0].items.size(), 1u);
    ASSERT_EQ(bar.menus[0].items[0].submenu.size(), 1u);
    const NibMenu& submenu = bar.menus[0].items[0].submenu[0];
    EXPECT_EQ(submenu.id, -3);
    ASSERT_EQ(submenu.items.size(), 1u);
    EXPECT_EQ(submenu.items[0].text, "One");
}

struct MalformedCase {
    const char* label;
    std::string text;
    const char* reason;  // a part of the message that says why
};
using qvtest::PrintTo;

std::string deep(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<view>";
        close += "</view>";
    }
    return "<window name=\"W\" x=\"0\" y=\"0\" width=\"1\" height=\"1\">" + open + close +
           "</window>";
}

const std::string kWindow = R"(<window name="W" x="0" y="0" width="10" height="10">)";

const MalformedCase kMalformed[] = {
    {"empty file", "", "no element found"},
    {"not XML", "\x89PNG\r\n", "not well-formed"},
    {"unclosed element", "<nib><menu name=\"M\">", "no element found"},
    {"root other than nib", "<menu name=\"M\"/>", "no nib"},
    {"unknown element", nib("<dialog name=\"D\"/>"), "unknown element <dialog>"},
    {"view at the top", nib("<view/>"), "not allowed"},
    {"item in a window", nib(kWindow + "<item/></window>"), "not allowed"},
    {"view in a menu", nib("<menu name=\"M\"><view/></menu>"), "not allowed"},
    {"nib inside nib", nib("<nib/>"), "not allowed"},
    {"two submenus in an item", nib("<menu name=\"M\"><item><menu/><menu/></item></menu>"),
     "one submenu"},
    {"unknown attribute", nib("<menu name=\"M\" colour=\"red\"/>"), "no attribute colour"},
    {"name on a nested menu", nib("<menubar name=\"B\"><menu name=\"M\"/></menubar>"),
     "no attribute name"},
    {"object without a name", nib("<menu title=\"M\"/>"), "needs a name"},
    {"empty name", nib("<menu name=\"\"/>"), "needs a name"},
    {"two objects with one name", nib("<menu name=\"M\"/><menubar name=\"M\"/>"), "second object"},
    {"text between elements", nib("<menu name=\"M\">File</menu>"), "text outside"},
    {"unknown version", "<nib version=\"2\"/>", "bad version"},
    {"kind of three characters", nib(kWindow + "<view kind=\"psh\"/></window>"), "bad kind"},
    {"kind of five characters", nib(kWindow + "<view kind=\"pushy\"/></window>"), "bad kind"},
    {"kind with a control character", nib(kWindow + "<view kind=\"pu&#9;h\"/></window>"),
     "bad kind"},
    {"kind beyond ASCII", nib(kWindow + "<view kind=\"pus\xC3\xA9\"/></window>"), "bad kind"},
    {"command of two characters", nib("<menu name=\"M\"><item command=\"ok\"/></menu>"),
     "bad command"},
    {"number with letters", nib(kWindow + "<view value=\"12abc\"/></window>"), "bad value"},
    {"number past 32 bits", nib(kWindow + "<view maximum=\"2147483648\"/></window>"),
     "bad maximum"},
    {"empty number", nib(kWindow + "<view id=\"\"/></window>"), "bad id"},
    {"two signs", nib(kWindow + "<view value=\"+-1\"/></window>"), "bad value"},
    {"menu ID past 16 bits", nib("<menu name=\"M\" id=\"40000\"/>"), "bad id"},
    {"coordinate not a number", nib(kWindow + "<view x=\"nan\"/></window>"), "bad x"},
    {"coordinate with an exponent", nib(kWindow + "<view x=\"1e3\"/></window>"), "bad x"},
    {"coordinate past a float",
     nib(kWindow + "<view width=\"1" + std::string(40, '0') + "\"/></window>"), "bad width"},
    {"negative view size", nib(kWindow + "<view width=\"-1\"/></window>"), "negative size"},
    {"boolean spelt otherwise", nib(kWindow + "<view visible=\"yes\"/></window>"), "bad visible"},
    {"key of two characters", nib("<menu name=\"M\"><item key=\"NN\"/></menu>"), "bad key"},
    {"space as key", nib("<menu name=\"M\"><item key=\" \"/></menu>"), "bad key"},
    {"unknown window class",
     nib("<window name=\"W\" class=\"dialog\" x=\"0\" y=\"0\" "
         "width=\"1\" height=\"1\"/>"),
     "bad class"},
    {"unknown window attribute",
     nib("<window name=\"W\" attributes=\"closeBox shiny\" x=\"0\" "
         "y=\"0\" width=\"1\" height=\"1\"/>"),
     "bad attributes"},
    {"window without a place", nib("<window name=\"W\" width=\"1\" height=\"1\"/>"),
     "needs x, y, width and height"},
    {"window of negative height",
     nib("<window name=\"W\" x=\"0\" y=\"0\" width=\"1\" "
         "height=\"-1\"/>"),
     "negative"},
    {"window edge past 16 bits",
     nib("<window name=\"W\" x=\"32000\" y=\"0\" width=\"800\" "
         "height=\"1\"/>"),
     "past 32767"},
    {"text on a push button", nib(kWindow + "<view kind=\"push\" text=\"x\"/></window>"),
     "no attribute text"},
    {"password on a combo box", nib(kWindow + "<view kind=\"cbbx\" password=\"true\"/></window>"),
     "no attribute password"},
    {"view size of little arrows", nib(kWindow + "<view kind=\"larr\" viewSize=\"1\"/></window>"),
     "no attribute viewSize"},
    {"entry outside a combo box", nib(kWindow + "<view kind=\"eutx\"><entry/></view></window>"),
     "not allowed"},
    {"menu in a view that pops none up", nib(kWindow + "<view><menu/></view></window>"),
     "not allowed"},
    {"two menus in a pop-up button",
     nib(kWindow + "<view kind=\"popb\"><menu/><menu/></view></window>"), "one <menu>"},
    {"increment not a number", nib(kWindow + "<view kind=\"larr\" increment=\"x\"/></window>"),
     "bad increment"},
    {"nesting too deep", nib(deep(40)), "nested too deeply"},
    {"entity declaration",
     "<!DOCTYPE nib [<!ENTITY a \"aaaaaaaa\">]><nib><menu name=\"&a;\"/></nib>", "document type"},
    {"external document type", "<!DOCTYPE nib SYSTEM \"x.dtd\"><nib><menu name=\"M&a;\"/></nib>",
     "document type"},
    {"undeclared entity", nib("<menu name=\"M&a;\"/>"), "undefined entity"},
    {"undeclared encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><nib/>", "encoding"},
};

class NibReaderRefuses : public testing::TestWithParam<MalformedCase> {};

TEST_P(NibReaderRefuses, WithAFailureThatSaysWhyAndNothingLeft) {
    const MalformedCase& c = GetParam();
    const std::size_t before = qvplat::Object::liveCount();
    std::string error;
    auto* const sentinel = reinterpret_cast<qvplat::Nib*>(0x5EED);
    qvplat::Nib* nibRef = sentinel;
    EXPECT_EQ(qvplat::Nib::read(bytesOf(c.text), &nibRef, &error), coreFoundationUnknownErr);
    EXPECT_EQ(nibRef, sentinel) << "no nib is handed out";
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << "expected the message to say \"" << c.reason << "\", it says \"" << error << "\"";
    EXPECT_EQ(error.rfind("line ", 0), 0u) << "the message names its line: " << error;
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Malformed, NibReaderRefuses, testing::ValuesIn(kMalformed));

TEST(NibReader, RefusesADepthJustPastTheLimitAndTakesTheLimitItself) {
    // The window and the nib are two of the levels.
    EXPECT_TRUE(qvplat::readNib(bytesOf(nib(deep(qvplat::kMaxNibDepth - 2))), nullptr));
    EXPECT_FALSE(qvplat::readNib(bytesOf(nib(deep(qvplat::kMaxNibDepth - 1))), nullptr));
}

}  // namespace
