#include "scene_run.h"

#include <utility>

#include "builtin_pictures.h"

namespace velmora {

SceneRun::SceneRun(std::function<int()> largestPictureSide)
    : engine(LoadBuiltInPictures()), styles(engine), session(engine, styles) {
  if (largestPictureSide) engine.SetPictureSizeLimit(std::move(largestPictureSide));
}

}  // namespace velmora
