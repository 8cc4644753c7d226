#pragma once
// Whether drawing to the screen is held back (DisableScreenUpdates): the drawing pass leaves the
// screen as it is while it is. Private to Platform/.

namespace qvplat {

bool screenUpdatesDisabled();

}  // namespace qvplat
