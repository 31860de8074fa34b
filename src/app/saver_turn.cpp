#include "saver_turn.h"

namespace velmora {

SaverTurn TakeSaverTurn(const CommandLine& line) {
  SaverTurn turn;
  if (line.mode != RunMode::Saver) return turn;
  turn.lock = TakeSessionLock("saver");
  if (!turn.lock) {
    turn.anotherRuns = true;
    turn.message = "velmora: the saver already runs in this session";
  }
  return turn;
}

}  // namespace velmora
