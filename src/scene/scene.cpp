#include "scene.h"

#include <algorithm>

namespace velmora {

Scene::Scene() : root_(std::make_unique<Group>(*this, "root")) {}

Scene::~Scene() {
  // Objects tell the scene of their end, so they must go while it is whole;
  // nobody listens any more by then.
  listeners_.clear();
  root_.reset();
}

int Scene::AddListener(Listener listener) {
  listeners_.emplace_back(next_listener_id_, std::move(listener));
  return next_listener_id_++;
}

void Scene::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Scene::MarkChanged() {
  ++change_count_;
  for (const auto& [id, listener] : listeners_) listener();
}

void Scene::ObjectDestroyed(SceneObject* object) {
  for (Camera* camera : cameras_)
    if (camera->TargetObject() == object) camera->SetTargetObject(nullptr);
}

}  // namespace velmora
