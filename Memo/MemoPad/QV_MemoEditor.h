#pragma once
// The memo's editor: the framework's editor that tells its owner when it scrolled, so the
// scroll bar keeps in step, and that puts what it copies or cuts on the clipboard twice: as
// the Shift-JIS text with the pictogram codes, for editors of this system, and as Unicode
// with the pictograms as emoji, for other programs.

#include <functional>
#include <string>
#include <string_view>

#include "QV_Lib/Editor/QV_WASTE.h"

class QV_MemoEditor : public QV_WASTE {
public:
    void WxMaintainScroll(int h, int v) override;
    // Without engine (out of any window) the text it keeps for the next one.
    void WxGetText(std::string& text) override;
    OSStatus WxCopy() override;
    OSStatus WxCut() override;

    // How far the text is scrolled up, the height of all lines and of the first, in pixels;
    // 0 without engine.
    SInt32 ScrollTop() const;
    SInt32 LinesHeight() const;
    SInt32 LineHeight() const;
    bool HasEngine() const { return mWE != nullptr; }
    // Whether the editor's text is `text`, compared where the engine keeps it, without a copy.
    bool Holds(std::string_view text) const;

    std::function<void()> mScrolled;

private:
    std::string SelectedText();
};
