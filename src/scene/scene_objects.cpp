#include "scene_objects.h"

#include "scene.h"

namespace velmora {

void Sphere::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  Changed();
}

void Sphere::SetNormals(NormalDirection n) {
  if (n == normals_) return;
  normals_ = n;
  Changed();
}

Material& Sphere::EditMaterial() {
  Changed();
  return material_;
}

void LightSource::SetDiffuse(Color4 c) {
  if (c == diffuse_) return;
  diffuse_ = c;
  Changed();
}

void LightSource::SetLinearAttenuation(float a) {
  if (a == linear_) return;
  linear_ = a;
  Changed();
}

Camera::Camera(Scene& scene, std::string name)
    : SceneObject(scene, Kind::Camera, std::move(name), {0, 0, -1}) {
  scene.cameras_.push_back(this);
}

Camera::~Camera() { std::erase(scene().cameras_, this); }

void Camera::SetTargetObject(SceneObject* target) {
  if (target == target_) return;
  target_ = target;
  Changed();
}

Vec3 Camera::ViewDirection() const {
  if (!target_) return Direction();
  const Vec3 to = target_->WorldPosition() - WorldPosition();
  return Length(to) > 0 ? Normalized(to) : Direction();
}

}  // namespace velmora
