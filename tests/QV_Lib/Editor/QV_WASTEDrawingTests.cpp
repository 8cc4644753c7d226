// What the window server shows of an editor: wrapped Japanese text with pictograms drawn from
// the carrier's sheet, a selection over two lines, and then an input method's marked text in
// its place, its clause being converted underlined thick, against reference images.

#include <string>

#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using drawingtest::OwnedImage;
using editortest::kCloud;
using editortest::kSun;
using editortest::kTitleBar;
using editortest::TestEditor;

class EditorDrawingTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
    }
    // The editor's view and a few pixels around it, from the window's image.
    cairo_surface_t* editorImage() {
        OwnedImage window(qvplat::windowImage(this->window()));
        return drawingtest::cropped(window.get(), 4, kTitleBar + 4, 272, 102);
    }
};

TEST_F(EditorDrawingTest, ASelectionAndThenMarkedInputDrawAsTheReferences) {
    TestEditor& e = makeEditor(CGRectMake(10, 10, 260, 90));
    e.WxUseSpecChar(true);
    const std::string memo = sjis("電話帳のメモ") + kSun +
                             sjis("：山田さんに明日の会議を連絡する。") + kCloud + "\r" +
                             sjis("件名：予定") + kSun;
    e.WxSetText(memo.c_str(), 0, true, true);
    clickView(view().GetControl());
    const long start = static_cast<long>(sjis("電話帳の").size());
    const long end =
        static_cast<long>(sjis("電話帳のメモ").size() + 2 + sjis("：山田さんに明日").size());
    e.WxSetSelection(start, end);
    OwnedImage selected(editorImage());
    EXPECT_TRUE(editortest::matchesReference(selected.get(), "selection-with-pictograms"));

    inputMethod(u"かいぎ", 0, {{0, 6, kTSMHiliteRawText}, {6, 6, kTSMHiliteCaretPosition}});
    inputMethod(u"会議のよてい", 0,
                {{0, 6, kTSMHiliteSelectedConvertedText}, {6, 12, kTSMHiliteRawText}});
    EXPECT_EQ(hex(textOf(e)), hex(memo.substr(0, start) + sjis("会議のよてい") + memo.substr(end)))
        << "the input stands in the selection's place";
    OwnedImage marked(editorImage());
    EXPECT_TRUE(editortest::matchesReference(marked.get(), "marked-input-with-pictograms"));
}

}  // namespace
