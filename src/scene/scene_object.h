#pragma once
// The base of every scene object: a frame (position, direction, up) in its
// parent's frame, the three rotation angles, visibility and owned children.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math3d.h"

namespace velmora {

class Scene;

class SceneObject {
 public:
  enum class Kind { Group, Sphere, Light, Camera };

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  virtual ~SceneObject();

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Scene& scene() const { return *scene_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  Vec3 Position() const { return position_; }
  void SetPosition(Vec3 p);
  void SetPositionZ(float z) { SetPosition({position_.x, position_.y, z}); }

  Vec3 Direction() const { return direction_; }
  Vec3 Up() const { return up_; }
  // Normalised; up is made perpendicular to the direction again.
  void SetDirection(Vec3 d);

  // Degrees in -180..180. Setting a new value turns the object about its own
  // position by new - old, right-handed about the axis as it lies now: turn
  // about up, roll about direction, pitch about direction x up. The same value
  // again does nothing.
  float TurnAngle() const { return turn_; }
  float RollAngle() const { return roll_; }
  float PitchAngle() const { return pitch_; }
  void SetTurnAngle(float degrees);
  void SetRollAngle(float degrees);
  void SetPitchAngle(float degrees);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // Parent frame <- local frame.
  Mat4 LocalMatrix() const { return FrameMatrix(position_, direction_, up_); }
  // Scene frame <- local frame.
  Mat4 WorldMatrix() const;
  Vec3 WorldPosition() const;

  template <class T, class... Args>
  T& AddChild(Args&&... args) {
    auto child = std::unique_ptr<T>(new T(*scene_, std::forward<Args>(args)...));
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  // Removes the child from the scene and destroys it with its own children.
  void DestroyChild(SceneObject& child);

 protected:
  SceneObject(Scene& scene, Kind kind, std::string name, Vec3 direction = {0, 0, 1});
  void Changed();

 private:
  void Adopt(std::unique_ptr<SceneObject> child);
  void Rotate(Vec3 axis, float degrees);

  Scene* scene_;
  Kind kind_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  Vec3 position_{0, 0, 0};
  Vec3 direction_;
  Vec3 up_{0, 1, 0};
  float turn_ = 0, roll_ = 0, pitch_ = 0;
  bool visible_ = true;
};

}  // namespace velmora
