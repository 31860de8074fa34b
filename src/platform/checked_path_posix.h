#pragma once
// Paths walked the way a save walks them: a symbolic link is followed only where
// no other user could have planted it to have the save write elsewhere.

#include <filesystem>
#include <string>

#include "descriptor_posix.h"

namespace velmora {

// A name in an open folder: where a save puts, or finds, a file.
struct PlaceInFolder {
  Descriptor folder;           // opened with O_PATH
  std::string name;            // a single component, never empty
  std::filesystem::path shown;  // the path that led there, for messages
};

// The folder that holds target, opened component by component, and target's name
// in it. A link on the way is followed as Linux's protected_symlinks follows one
// in a sticky folder, here in any folder others may write: only when its owner is
// the running user or the folder's. A link at target's own name is followed, when
// followLastLink, only when the running user owns it, and its destination is walked
// in turn. Refusals throw RefusedLinkError naming the link; a missing folder, ELOOP
// and the like the system's error.
PlaceInFolder FindPlace(const std::filesystem::path& target, bool followLastLink);

}  // namespace velmora
