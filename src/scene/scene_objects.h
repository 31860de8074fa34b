#pragma once
// The kinds of scene object: group, sphere, omni light, camera.

#include <string>

#include "material.h"
#include "scene_object.h"

namespace velmora {

// Draws nothing itself; only its children are drawn.
class Group : public SceneObject {
 public:
  Group(Scene& scene, std::string name = {}) : SceneObject(scene, Kind::Group, std::move(name)) {}
};

enum class NormalDirection { Outside, Inside };

class Sphere : public SceneObject {
 public:
  Sphere(Scene& scene, std::string name = {}) : SceneObject(scene, Kind::Sphere, std::move(name)) {}

  float Radius() const { return radius_; }
  void SetRadius(float r);
  int Slices() const { return slices_; }
  int Stacks() const { return stacks_; }
  NormalDirection Normals() const { return normals_; }
  void SetNormals(NormalDirection n);

  const Material& material() const { return material_; }
  // Marks the scene changed; edit the returned material right away.
  Material& EditMaterial();

 private:
  float radius_ = 0.5f;
  int slices_ = 16;
  int stacks_ = 16;
  NormalDirection normals_ = NormalDirection::Outside;
  Material material_;
};

// An omni light: shines from its position in all directions.
class LightSource : public SceneObject {
 public:
  LightSource(Scene& scene, std::string name = {}) : SceneObject(scene, Kind::Light, std::move(name)) {}

  Color4 Ambient() const { return ambient_; }
  Color4 Diffuse() const { return diffuse_; }
  Color4 Specular() const { return specular_; }
  void SetDiffuse(Color4 c);
  float ConstAttenuation() const { return constant_; }
  float LinearAttenuation() const { return linear_; }
  float QuadraticAttenuation() const { return quadratic_; }
  void SetLinearAttenuation(float a);
  bool Shining() const { return shining_; }

 private:
  Color4 ambient_{0, 0, 0, 1};
  Color4 diffuse_{1, 1, 1, 1};
  Color4 specular_{0, 0, 0, 1};
  float constant_ = 1, linear_ = 0, quadratic_ = 0;
  bool shining_ = true;
};

// A perspective camera; its default direction is (0, 0, -1).
class Camera : public SceneObject {
 public:
  Camera(Scene& scene, std::string name = {});
  ~Camera() override;

  float FocalLength() const { return focal_length_; }
  float DepthOfView() const { return depth_of_view_; }
  // While set, the camera looks at the target's current position keeping its up.
  SceneObject* TargetObject() const { return target_; }
  void SetTargetObject(SceneObject* target);
  // Where the camera looks now: towards its target, else along its direction.
  Vec3 ViewDirection() const;

 private:
  float focal_length_ = 50;
  float depth_of_view_ = 700;
  SceneObject* target_ = nullptr;
};

}  // namespace velmora
