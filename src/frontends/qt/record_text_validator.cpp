#include "record_text_validator.h"

#include "record_text.h"

namespace velmora {

bool FitsRecordText(const QString& text) { return FitsRecordText(text.toStdString()); }

QValidator::State RecordTextValidator::validate(QString& input, int&) const {
  return FitsRecordText(input) ? Acceptable : Invalid;
}

}  // namespace velmora
