#pragma once
// The style table that a save writes over a file that another process saved
// since this one read it: that file's table with this process's own changes
// put onto it, so that neither side's changes are lost.

#include <optional>
#include <vector>

#include "style_record.h"

namespace velmora {

// Each table holds "Custom" first, whose SelectedStyleIndex names the selected
// element (an index past the table selects "Custom"). base is the table this
// process read, ours what it holds now, theirs what the file holds now.
// - Named styles: theirs, less the styles that ours deleted from base, then the
//   styles that ours added, in its order. Styles are told apart by all their
//   656 bytes, as repeated names are allowed.
// - "Custom"'s settings: ours where ours changed them from base, theirs otherwise.
// - The selection: ours where ours changed it, or changed "Custom"'s settings
//   with "Custom" selected; theirs otherwise. A selected style that the other
//   side deleted leaves "Custom" selected, holding that style's settings, so the
//   settings in force stay.
// Nothing when the styles do not fit in the table's 256 elements.
std::optional<std::vector<StyleRecord>> MergeStyleTables(const std::vector<StyleRecord>& base,
                                                         const std::vector<StyleRecord>& ours,
                                                         const std::vector<StyleRecord>& theirs);

}  // namespace velmora
