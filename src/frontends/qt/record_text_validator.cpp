#include "record_text_validator.h"

#include "record_fields.h"

namespace velmora {

bool FitsRecordText(const QString& text) { return text.toUtf8().size() <= static_cast<qsizetype>(kTextCapacity); }

QValidator::State RecordTextValidator::validate(QString& input, int&) const {
  return FitsRecordText(input) ? Acceptable : Invalid;
}

}  // namespace velmora
