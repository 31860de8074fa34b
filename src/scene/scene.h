#pragma once
// A scene: a root object that owns every other object, and the change signal
// that viewers redraw on.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scene_objects.h"

namespace velmora {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Group& root() { return *root_; }
  const Group& root() const { return *root_; }

  // Grows by one at every change of any object; viewers redraw when it moved.
  std::uint64_t ChangeCount() const { return change_count_; }
  using Listener = std::function<void()>;
  // Called after every change; returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  friend class SceneObject;
  friend class Camera;
  void MarkChanged();
  void ObjectDestroyed(SceneObject* object);

  std::uint64_t change_count_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_id_ = 1;
  std::vector<Camera*> cameras_;
  std::unique_ptr<Group> root_;
};

}  // namespace velmora
