#pragma once
// The program's icon, drawn by the build from the same design as the packaged
// SVG and the Windows icon, for the title bar and task list of every window;
// and its name, the title of its windows and message boxes.

#include <QIcon>
#include <QString>

namespace velmora {

QIcon ProgramIcon();
QString ProgramTitle();

}  // namespace velmora
