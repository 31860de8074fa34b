#include "program_icon.h"

#include "program_name.h"

namespace velmora {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(side), QSize(side, side));
  return icon;
}

QString ProgramTitle() { return QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())); }

}  // namespace velmora
