#pragma once
// The objects of every run that shows the scene, whatever shows it: the
// engine over the built-in pictures, the styles store and the session. A
// front end makes them once its toolkit runs.

#include <functional>

#include "engine.h"
#include "session.h"
#include "styles_store.h"

namespace velmora {

struct SceneRun {
  // largestPictureSide: the largest texture side of the driver that will
  // draw, asked once, when the first picture file is decoded: asking may
  // cost a GL context of its own, which the built-in pictures never need.
  explicit SceneRun(std::function<int()> largestPictureSide);
  SceneRun(const SceneRun&) = delete;
  SceneRun& operator=(const SceneRun&) = delete;

  Engine engine;
  StylesStore styles;
  Session session;
};

}  // namespace velmora
