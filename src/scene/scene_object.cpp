#include "scene_object.h"

#include <algorithm>

#include "scene.h"

namespace velmora {

SceneObject::SceneObject(Scene& scene, Kind kind, std::string name, Vec3 direction)
    : scene_(&scene), kind_(kind), name_(std::move(name)), direction_(direction) {}

SceneObject::~SceneObject() {
  // Children go first so that the scene hears of every destroyed object.
  children_.clear();
  scene_->ObjectDestroyed(this);
}

void SceneObject::Changed() { scene_->MarkChanged(); }

void SceneObject::SetPosition(Vec3 p) {
  if (p == position_) return;
  position_ = p;
  Changed();
}

void SceneObject::SetDirection(Vec3 d) {
  direction_ = Normalized(d);
  // Keep up perpendicular: take out its part along the new direction.
  const Vec3 u = up_ - direction_ * Dot(up_, direction_);
  if (Length(u) > 1e-6f) up_ = Normalized(u);
  Changed();
}

void SceneObject::Rotate(Vec3 axis, float degrees) {
  axis = Normalized(axis);
  direction_ = Normalized(Rotated(direction_, axis, degrees));
  up_ = Normalized(Rotated(up_, axis, degrees));
  Changed();
}

void SceneObject::SetTurnAngle(float degrees) {
  if (degrees == turn_) return;
  Rotate(up_, degrees - turn_);
  turn_ = NormalizeDegrees(degrees);
}

void SceneObject::SetRollAngle(float degrees) {
  if (degrees == roll_) return;
  Rotate(direction_, degrees - roll_);
  roll_ = NormalizeDegrees(degrees);
}

void SceneObject::SetPitchAngle(float degrees) {
  if (degrees == pitch_) return;
  Rotate(Cross(direction_, up_), degrees - pitch_);
  pitch_ = NormalizeDegrees(degrees);
}

void SceneObject::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

Mat4 SceneObject::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::WorldPosition() const {
  return parent_ ? TransformPoint(parent_->WorldMatrix(), position_) : position_;
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  Changed();
}

void SceneObject::DestroyChild(SceneObject& child) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  std::unique_ptr<SceneObject> doomed = std::move(*it);
  children_.erase(it);
  doomed.reset();
  Changed();
}

}  // namespace velmora
