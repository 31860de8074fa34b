// Writes the seed corpus of load_styles_fuzzer into a folder: styles files of
// no record, part of one, whole records with a tail, a selection beyond the
// table and more records than the table holds. Every field not named is 0.
//
//   make_styles_seeds FOLDER

#include <cstdint>
#include <string>
#include <vector>

#include "record_fields.h"
#include "seed_folder.h"
#include "style_record.h"

namespace {

using velmora::Field;
using Bytes = std::vector<std::uint8_t>;

Bytes Record(std::int64_t molecules, std::int64_t selected = 0, const std::string& name = {}) {
  velmora::StyleRecord r;
  r.Set(Field::MoleculeCount, molecules);
  r.SetText(Field::StyleName, name);
  r.Set(Field::SelectedStyleIndex, selected);
  r.Set(Field::PreviewOnStyleChange, 1);
  return Bytes(r.bytes().begin(), r.bytes().end());
}

Bytes Joined(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Bytes> many{Record(120, 7)};
  for (int i = 0; i < 256; ++i) many.push_back(Record(50, 0, "S"));
  return velmora::test::WriteSeedFolder(
      argc, argv,
      {
          {"empty", {}},
          {"part-record", Bytes(655, 0x01)},
          {"one-record", Record(120)},
          {"three-and-tail", Joined({Record(120, 2), Record(40, 0, "A"), Record(200, 0, "B"), Bytes(100, 0x5A)})},
          {"selection-beyond", Joined({Record(120, 255), Record(60, 0, "A")})},
          {"more-than-256", Joined(many)},
      });
}
