#pragma once
// Accepts only text that fits a text field of the settings record whole
// (255 bytes of UTF-8), so that an edit box never holds a path that would be
// cut when it is stored. Text set by the program is not checked.

#include <QValidator>

namespace velmora {

// True when text fits a text field whole.
bool FitsRecordText(const QString& text);

class RecordTextValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace velmora
