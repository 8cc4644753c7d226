// Where lines start: after each return, and where the line-break hook breaks a paragraph that
// is wider than the destination. After an edit only the lines from the one before the change
// are laid out again, until a line starts where a line started before the edit.

#include <algorithm>

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

constexpr UInt8 kReturn = 0x0D;

// One pass of laying lines out, remembering the paragraph it is in so that a long paragraph
// is searched for its return once.
class LineBreaker {
public:
    explicit LineBreaker(TextEngine& engine) : engine_(engine) {}

    // The start of the line after the one that starts at `at`, or -1 when that line is the
    // last.
    SInt32 next(SInt32 at) {
        const SInt32 length = engine_.text.length();
        if (at >= length) return -1;
        const SInt32 end = paragraphEnd(at);
        if (engine_.wraps() && end > at) {
            const SInt32 broken = wrapped(at, end);
            if (broken < end) return broken;
        }
        return end < length ? end + 1 : -1;
    }

private:
    SInt32 paragraphEnd(SInt32 at) {
        if (at < from_ || at > end_) {
            from_ = at;
            end_ = engine_.text.find(kReturn, at, engine_.text.length());
        }
        return end_;
    }

    // Where the line starting at `at` in the paragraph ending at `end` breaks; `end` when the
    // rest fits. The hook is asked run by run, the first with the line's first-run signal.
    SInt32 wrapped(SInt32 at, SInt32 end) {
        Fixed width = static_cast<Fixed>(std::max(engine_.wrapWidth(), 0)) << 16;
        for (SInt32 run = at; run < end;) {
            const SInt32 runEnd =
                end - run > kWERunBytes ? engine_.boundaryNear(run + kWERunBytes, run) : end;
            const char* bytes = engine_.text.span(at, runEnd - at);
            if (!bytes) return end;
            SInt32 offset = run == at ? 1 : 0;
            if (engine_.hooks.lineBreakIn(bytes, runEnd - at, run - at, runEnd - at, &width,
                                          &offset) != smBreakOverflow) {
                return onCharacter(at, std::clamp(at + offset, at, end));
            }
            run = runEnd;
        }
        return end;
    }

    // A break the hook gave, moved back to a character's start and past the first character.
    SInt32 onCharacter(SInt32 at, SInt32 broken) {
        SInt32 start = at;
        for (SInt32 next = at; next <= broken; next = start + engine_.characterLength(start)) {
            start = next;
        }
        return start > at ? start : at + engine_.characterLength(at);
    }

    TextEngine& engine_;
    SInt32 from_ = 1;
    SInt32 end_ = 0;
};

}  // namespace

void TextEngine::layoutAll() {
    PortFocus focus(*this);
    LineBreaker breaker(*this);
    std::vector<SInt32> starts{0};
    for (SInt32 at = breaker.next(0); at >= 0; at = breaker.next(at)) starts.push_back(at);
    lines.reset(std::move(starts));
    breaksCurrent_ = true;
    widthsCurrent_ = true;
}

void TextEngine::relayout(SInt32 start, SInt32 oldEnd, SInt32 newEnd) {
    PortFocus focus(*this);
    const SInt32 delta = newEnd - oldEnd;
    // The line before may take words from the changed one, or lose them to it.
    const SInt32 first = std::max(lines.lineOf(start) - (wraps() ? 1 : 0), 0);
    // Old lines past the change: where the new layout meets one of them it goes on as before.
    SInt32 kept = lines.lineOf(oldEnd) + 1;
    LineBreaker breaker(*this);
    std::vector<SInt32> starts;
    SInt32 at = lines.start(first);
    for (;;) {
        starts.push_back(at);
        at = breaker.next(at);
        if (at < 0) {
            kept = lines.count();
            break;
        }
        while (kept < lines.count() && lines.start(kept) + delta < at) ++kept;
        if (kept < lines.count() && lines.start(kept) + delta == at && at >= newEnd) break;
    }
    const bool moved = static_cast<SInt32>(starts.size()) != kept - first;
    // The line before the change is drawn again only when its end moved.
    const bool lineBeforeKept =
        lines.lineOf(start) > first && starts.size() > 1 && starts[1] == lines.start(first + 1);
    const SInt32 changedFrom = starts[lineBeforeKept ? 1 : 0];
    lines.replace(first, kept, starts, delta);
    const SInt32 last = first + static_cast<SInt32>(starts.size()) - 1;
    const SInt32 changedTo = std::max(lines.start(last), lineEnd(last) - 1);
    damage.add(changedFrom, moved ? Damage::kToEnd : changedTo);
}

void TextEngine::recalculate() {
    const bool hookedBreaks = hooks.lineBreak || hooks.charByte;
    if (!breaksCurrent_ || (wraps() && hookedBreaks)) {
        layoutAll();
    } else if (!widthsCurrent_ || hooks.charToPixel || hooks.charByte) {
        lines.forgetWidths();
        widthsCurrent_ = true;
    }
}

}  // namespace qvplat
