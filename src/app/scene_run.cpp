#include "scene_run.h"

#include <optional>
#include <utility>

#include "builtin_pictures.h"

namespace velmora {

SceneRun::SceneRun(std::function<int()> largestPictureSide)
    : engine(LoadBuiltInPictures()), styles(engine), session(engine, styles) {
  if (!largestPictureSide) return;
  engine.SetPictureSizeLimit([ask = std::move(largestPictureSide), side = std::optional<int>()]() mutable {
    if (!side) side = ask();
    return *side;
  });
}

}  // namespace velmora
