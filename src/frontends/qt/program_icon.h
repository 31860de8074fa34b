#pragma once
// The program's icon, drawn by the build from the same design as the packaged
// SVG and the Windows icon, for the title bar and task list of every window.

#include <QIcon>

namespace velmora {

QIcon ProgramIcon();

}  // namespace velmora
