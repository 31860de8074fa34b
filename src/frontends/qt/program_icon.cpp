#include "program_icon.h"

namespace velmora {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(side), QSize(side, side));
  return icon;
}

}  // namespace velmora
