#pragma once
// The record behind the edit text controls: the text, the selection and the active input area
// of inline input, the modes and the procedures the control calls, read by whoever draws the
// control and changed by the control's handlers (EditTextData, EditTextKeys,
// EditTextInlineInput, EditTextCommands, EditTextClicks, EditTextDrags). Offsets here are in UTF-16
// units and always lie between characters. It draws through EditTextDrawing. Private to Platform/.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/ThemeText.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/InlineInput.h"

namespace qvplat {

class Event;
class View;

struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;

    std::size_t length() const { return end - start; }
    bool empty() const { return start == end; }
};

// A part of the active input area as the input method shows it: raw or converted text, or the
// caret (an empty part), in units from the area's start.
struct InlinePart {
    TextSpan span;
    SInt16 hiliteStyle = kRawText;
};

// The room between the field's left edge and its text, as the theme's combo box leaves it.
inline constexpr CGFloat kEditTextInset = 4;

class EditText {
public:
    // The field draws its focus ring past its bounds.
    explicit EditText(View& view);

    // The record of an edit text control (or of a control derived from one), null for any
    // other view.
    static EditText* of(HIViewRef view);
    static CFStringRef classID();

    View& view() const { return *view_; }

    ControlPartCode partAt(HIPoint) const { return kControlEditTextPart; }
    // Data, keys, inline input, commands, focus, clicks, drags and drawing, each answered by its own
    // file.
    OSStatus handle(Event& event);

    const std::u16string& text() const { return text_; }
    // The selection; with inline input under way, the caret inside the active input area.
    const TextSpan& selection() const { return selection_; }
    // Empty while nothing is being composed.
    const TextSpan& inputArea() const { return inputArea_; }
    bool composing() const { return composing_; }
    const std::vector<InlinePart>& inputParts() const { return inputParts_; }

    // Replaces the whole text, closing the inline input; the caret goes after the text.
    void setText(std::u16string_view text);
    // Replaces the span with as much of `text` as the maximum leaves room for, in whole
    // characters, and puts the caret after what went in; answers the units that went in.
    std::size_t replace(TextSpan span, std::u16string_view text);
    // Any span; its ends are moved to character starts and put in order.
    void select(TextSpan span);

    // The composed text in place of the active input area (or of the selection when none is
    // open). Its first `fixed` units become part of the text; the rest stays the active input
    // area, with its parts and the caret (both counted from the composed text's start). The
    // area closes when nothing is left in it.
    void compose(std::u16string_view text, std::size_t fixed, std::vector<InlinePart> parts,
                 std::size_t caret);
    void closeInputArea();

    // Bytes of Mac Japanese: of the whole text, and of the units before an offset; an offset in
    // bytes back to units (inside a two-byte character: its start).
    std::string bytes() const;
    std::size_t bytesBefore(std::size_t units) const;
    std::size_t unitsAt(std::size_t byteOffset) const;
    // The start of the character before, and the end of the character after, an offset.
    std::size_t previousBoundary(std::size_t units) const;
    std::size_t nextBoundary(std::size_t units) const;

    // The box the field shows its text in: inside the frame around its bounds, between the
    // insets.
    HIRect textBox() const;
    // The character boundary nearest a point of the view, and where a boundary is in the view,
    // as the text is shown: laid out in its lines, a single line scrolled.
    std::size_t boundaryAt(HIPoint where) const;
    CGFloat xOf(std::size_t units) const;
    // The text as it is shown: a password field's characters each as a bullet.
    std::u16string shownText() const;
    // The shown text's lines (EditTextLines.cpp): a multi-line field's end at each CR or LF,
    // which belongs to neither line; a single-line field's text is one line.
    std::vector<TextSpan> lines() const;
    // The line that holds the offset; one just after a line end starts the next line.
    std::size_t lineOf(std::size_t units) const;
    // How wide the shown text is from the start of the offset's line to the offset.
    CGFloat shownWidth(std::size_t units) const;
    // Where a line lies in the box the text is shown in: a single line centred on the box's
    // height, the lines of a multi-line field one below the other from its top.
    HIRect lineBox(std::size_t line, const HIRect& textBox) const;
    // The boundary nearest a point of the box the text is shown in.
    std::size_t offsetAt(HIPoint point, const HIRect& textBox) const;
    // The theme font the text is shown in: the small system font when the field's style asks
    // for it, the system font otherwise.
    ThemeFontID font() const;

    // Whether the person may change the text: not locked.
    bool editable() const { return !locked; }
    // Calls the validation procedure, if there is one, after a change that bypassed the keys.
    void validate();

    // The room between the field's edges and its text: a search field's glyph and cancel
    // button take more.
    CGFloat textInset = kEditTextInset;
    CGFloat textRightInset = kEditTextInset;
    // How far the text of a single-line field is shown moved left, so that the caret (the
    // selection's end) shows in the room between the insets: moved on from where it was by no
    // more than that takes. 0 for a field of several lines.
    CGFloat scrolled() const;
    // Whether the field has the keyboard focus of its tree.
    bool focused = false;
    bool singleLine = false;
    bool password = false;
    bool locked = false;
    bool inlineInput = true;
    ControlKeyFilterUPP keyFilter = nullptr;
    ControlEditTextValidationUPP validation = nullptr;
    EditUnicodePostUpdateUPP postUpdate = nullptr;
    // The drag of the field's selection while it is tracked; the field takes no drop of it.
    DragRef sending = nullptr;

private:
    void changed();

    View* view_;
    std::u16string text_;
    TextSpan selection_;
    TextSpan inputArea_;
    bool composing_ = false;
    // Where scrolled() last left the text; reading it keeps the caret in view.
    mutable CGFloat scroll_ = 0;
    std::vector<InlinePart> inputParts_;
};

inline View& viewOf(const EditText& field) { return field.view(); }

// The handlers of the edit text's concepts, each answering eventNotHandledErr for what it does
// not take.
OSStatus answerEditTextData(EditText& field, Event& event);
OSStatus answerTypedText(EditText& field, Event& event);
OSStatus answerInlineInput(EditText& field, Event& event);
OSStatus answerEditCommand(EditText& field, Event& event);
OSStatus answerEditTextFocus(EditText& field, Event& event);
OSStatus answerEditTextClick(EditText& field, Event& event);
OSStatus answerEditTextDrag(EditText& field, Event& event);
// A press at the point of the view: when it is on the selected text and moves before the
// release, the selection is dragged (true); false leaves the press to place the caret.
bool dragSelection(EditText& field, HIPoint where);
OSStatus answerEditTextDraw(EditText& field, Event& event);

// The field's text in the box (its left edge where the text starts), with the selection, caret
// and composed text the field's state and the draw state show.
void drawFieldText(const EditText& field, CGContextRef context, const HIRect& box,
                   ThemeDrawState state);

}  // namespace qvplat
