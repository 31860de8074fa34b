#pragma once
// The molecule scene engine: the process-wide records, the saver screen's
// scene, the molecule table and the operations that build and animate it.
// The program creates one Engine; every test makes its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine_state.h"
#include "molecule_table.h"
#include "random_source.h"
#include "saver_scene.h"

namespace velmora {

class Engine {
 public:
  // clock gives the value each build reseeds the generator from.
  explicit Engine(const BuiltInPictures& pictures,
                  std::function<std::uint32_t()> clock = HighResolutionClockLow32);

  EngineState& state() { return state_; }
  const EngineState& state() const { return state_; }
  SaverScene& scene() { return scene_; }
  const SaverScene& scene() const { return scene_; }
  const MoleculeTable& molecules() const { return molecules_; }
  RandomSource& random() { return random_; }

  // First-run state: StyleCount 1 and the defaults in CurrentSettings; reserved
  // bytes, padding, StyleName, byte 592 and the style table stay as they are.
  void SetDefaultSettings();

  // Light colour, intensity and fall-off from CurrentSettings.
  void ApplyLighting();
  // Background picture and texture mode, then the molecules and, with camera
  // tracking, the camera's target. Expects an empty molecule table. A picture
  // that cannot be loaded throws PictureError before any molecule is made.
  void BuildScene();
  // BuildScene with the style's built-in background (BackgroundIndex) in
  // place of its custom picture.
  void BuildSceneOnBuiltInBackground();
  // BuildScene's steps after the background: the molecules and, with camera
  // tracking, the camera's target. Expects an empty molecule table.
  void BuildMolecules();
  // Destroys every molecule; a camera aiming at one of them aims at nothing.
  void FreeMolecules();
  // The rebuild sequence of every caller: FreeMolecules, then settle (where the
  // options dialog's copy of the settings goes either way), ApplyLighting and
  // BuildScene. It writes no file; the session's Apply does.
  void RebuildScene(const std::function<void()>& settle = {});
  // One tick: camera retargeting, molecules turning, background turning.
  void AnimateStep();

  // The largest side a custom picture is decoded to: the driver's largest
  // texture, which the screens learn from a GL context. Asked only when a
  // custom picture is loaded, so that a start with a built-in one never waits
  // for the answer.
  void SetPictureSizeLimit(std::function<int()> maxSide) { picture_size_limit_ = std::move(maxSide); }

  // What the background shows: a built-in name, a custom picture's path, or
  // nothing when a missing file emptied it.
  const std::optional<std::string>& BackgroundLabel() const { return background_label_; }

 private:
  void SetBackgroundPicture();
  void SetBuiltInBackground();
  void SetBackgroundMode();
  void BuildMolecule(int i, int atoms);
  void AimCameraAt(int slot);

  EngineState state_;
  SaverScene scene_;
  MoleculeTable molecules_;
  RandomSource random_;
  // Chooses roll or turn per molecule for Behavior 3, apart from the shared
  // generator so that its draws keep their order and number.
  RandomSource behavior_random_;
  std::optional<std::string> background_label_;
  std::function<int()> picture_size_limit_ = [] { return kDefaultPictureSideLimit; };
};

}  // namespace velmora
