// WEUndo, WERedo and what they would do: each takes a step's replacement back or does it
// again and puts back the selection that went with it.

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

enum class Direction { Back, Again };

OSErr replay(TextEngine& engine, Direction direction) {
    if (engine.readOnly()) return weReadOnlyErr;
    PortFocus focus(engine);
    engine.confirmMarkedText();
    const UndoStep* taken =
        direction == Direction::Back ? engine.undo.takeUndo() : engine.undo.takeRedo();
    if (!taken) return weCantUndoErr;
    const UndoStep step = *taken;
    const bool back = direction == Direction::Back;
    const std::string& gone = back ? step.inserted : step.removed;
    const std::string& comes = back ? step.removed : step.inserted;
    const auto end = step.start + static_cast<SInt32>(gone.size());
    if (OSErr status = engine.replace(step.start, end, comes); status != noErr) return status;
    const SelectionRange selection = back ? step.before : step.after;
    engine.select(selection.anchor, selection.active);
    engine.goalX = -1;
    engine.showSelection();
    engine.flush();
    return noErr;
}

}  // namespace
}  // namespace qvplat

OSErr WEUndo(WEReference we) {
    return we ? qvplat::replay(*we, qvplat::Direction::Back) : OSErr{paramErr};
}

OSErr WERedo(WEReference we) {
    return we ? qvplat::replay(*we, qvplat::Direction::Again) : OSErr{paramErr};
}

OSErr WEGetIndUndoInfo(SInt32 undoLevel, WEActionKind* actionKind, WEReference we) {
    if (!we || !actionKind || undoLevel == 0) return paramErr;
    const qvplat::UndoStep* step = we->undo.at(undoLevel);
    *actionKind = step ? step->kind : WEActionKind{weAKNone};
    return noErr;
}

void WEClearUndo(WEReference we) {
    if (we) we->undo.clear();
}
