/*
 * Registers three flasks that differ only in the art of the bottom shard and of the crystal. The
 * root has no picture of its own: the intact flask is its four shards drawn together, each already
 * carrying a switched-off body and collider. FlaskObject receives the shards and the crystal, so
 * breaking the flask needs no new objects.
 */
#include <vector>

#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/FlaskObject.h"

namespace mechanova::templates {

namespace {

// The outlines below are the art's own (Art/Parts/Flask*.svg, 0.8 x 1 world units, drawn
// around the flask's centre): the glass as a whole, and the four shards it breaks into.
const std::vector<glm::vec2> kGlass{{-0.140f, 0.460f},  {0.140f, 0.460f},   {0.140f, 0.380f},
                                    {0.100f, 0.380f},   {0.100f, 0.164f},   {0.211f, 0.100f},
                                    {0.289f, -0.002f},  {0.320f, -0.126f},  {0.299f, -0.253f},
                                    {0.231f, -0.361f},  {0.126f, -0.434f},  {0.000f, -0.460f},
                                    {-0.126f, -0.434f}, {-0.231f, -0.361f}, {-0.299f, -0.253f},
                                    {-0.320f, -0.126f}, {-0.289f, -0.002f}, {-0.211f, 0.100f},
                                    {-0.100f, 0.164f},  {-0.100f, 0.380f},  {-0.140f, 0.380f}};
// The lower edge at 0.149 reaches slightly below the tops of the left and right shards (0.164 at
// the sides, 0.154 in the middle), so the pieces overlap a little there.
const std::vector<glm::vec2> kNeck{{-0.140f, 0.460f}, {0.140f, 0.460f}, {0.140f, 0.380f},
                                   {0.100f, 0.380f},  {0.100f, 0.149f}, {-0.100f, 0.149f},
                                   {-0.100f, 0.380f}, {-0.140f, 0.380f}};
// The last four points are the crack shared with the right shard, and (-0.310, -0.220) to (0.010,
// -0.120) the crack shared with the bottom. Move a shared point in both outlines, or a gap or
// overlap appears.
const std::vector<glm::vec2> kLeft{{-0.100f, 0.164f},  {-0.155f, 0.140f},  {-0.205f, 0.106f},
                                   {-0.247f, 0.063f},  {-0.281f, 0.013f},  {-0.305f, -0.042f},
                                   {-0.318f, -0.101f}, {-0.319f, -0.161f}, {-0.310f, -0.220f},
                                   {-0.200f, -0.180f}, {-0.120f, -0.250f}, {0.010f, -0.120f},
                                   {-0.040f, -0.020f}, {0.030f, 0.080f},   {0.000f, 0.154f}};
const std::vector<glm::vec2> kRight{
    {0.100f, 0.164f},  {0.155f, 0.140f},  {0.205f, 0.106f},   {0.247f, 0.063f},  {0.281f, 0.013f},
    {0.305f, -0.042f}, {0.318f, -0.101f}, {0.319f, -0.161f},  {0.310f, -0.220f}, {0.210f, -0.190f},
    {0.120f, -0.270f}, {0.010f, -0.120f}, {-0.040f, -0.020f}, {0.030f, 0.080f},  {0.000f, 0.154f}};
// Its upper edge repeats the lower cracks of the left and right shards; all three meet at (0.010,
// -0.120).
const std::vector<glm::vec2> kBottom{{0.310f, -0.220f},  {0.285f, -0.286f},  {0.246f, -0.344f},
                                     {0.196f, -0.393f},  {0.136f, -0.430f},  {0.070f, -0.452f},
                                     {0.000f, -0.460f},  {-0.070f, -0.452f}, {-0.136f, -0.430f},
                                     {-0.196f, -0.393f}, {-0.246f, -0.344f}, {-0.285f, -0.286f},
                                     {-0.310f, -0.220f}, {-0.200f, -0.180f}, {-0.120f, -0.250f},
                                     {0.010f, -0.120f},  {0.120f, -0.270f},  {0.210f, -0.190f}};

// Where the crystal floats inside the bulb.
constexpr glm::vec3 kCrystalPlace{0.0f, -0.12f, 0.0f};
// Four shards weigh 0.2 together, a fifth of the ball's mass of 1.
constexpr float kShardMass = 0.05f;

// Makes one piece of glass, inert until the flask breaks, and returns its body for FlaskObject to
// keep. No place is passed because art and outline are both drawn around the flask's centre.
engine::Rigidbody2D* AddShard(engine::GameObject& flask, const char* name, const char* art,
                              const std::vector<glm::vec2>& outline) {
  engine::GameObject* shard = partkit::Child(flask, name);
  shard->SetLayer(layers::Shards);
  partkit::AddSprite(*shard, art, partkit::PartOrder + 1);
  partkit::AddShadow(*shard);
  auto* body = partkit::AddBody(*shard, kShardMass);
  // Keeps the shard from falling off the intact flask. The collider below is off as well, so a
  // break has to switch on both.
  body->SetSimulated(false);
  partkit::AddPolygon(*shard, outline)->SetEnabled(false);
  return body;
}

// The crystal bursts: it swells and fades in a third of a second.
void AddCrystal(engine::GameObject& flask, FlaskObject& part, const char* art) {
  engine::GameObject* crystal = partkit::Child(flask, "Crystal", kCrystalPlace);
  // In front of the glass, so it glows through at a glance.
  partkit::AddSprite(*crystal, art, partkit::PartOrder + 2);
  auto* animator = crystal->AddComponent<engine::Animator>();
  engine::AnimatorState idle;
  // A state without tracks: being the default, it holds the crystal still until the burst is asked
  // for.
  idle.name = "Idle";
  idle.clip.length = 1.0f;
  animator->AddState(idle);
  engine::AnimatorState burst;
  burst.name = FlaskObject::CrystalBurstState;
  burst.clip.length = 0.35f;
  // Played once, so the crystal ends faded out instead of starting over.
  burst.clip.loop = false;
  burst.clip.tracks.push_back(engine::AnimationTrack::Keys(
      "", engine::AnimatedProperty::LocalScale, {{0.0f, {1, 1, 1}}, {0.35f, {1.8f, 1.8f, 1}}}));
  // Alpha is read from the first of the three values, here 1 down to 0, over the same 0.35 seconds
  // as the growth to 1.8 times the size.
  burst.clip.tracks.push_back(engine::AnimationTrack::Keys(
      "", engine::AnimatedProperty::Alpha, {{0.0f, {1, 0, 0}}, {0.35f, {0, 0, 0}}}));
  animator->AddState(burst);
  animator->SetDefaultState("Idle");
  part.Crystal = crystal;
}

void RegisterFlask(const char* path, const char* bottomArt, const char* crystalArt) {
  // Captured by value, since the parameters are gone when a stored builder runs later. Only the
  // pointers are copied, so the names must outlive the template, as string literals do.
  engine::Templates::Register(path, [=](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    partkit::AddPolygon(root, kGlass)->SetIsTrigger(true);
    // Created before the crystal and the shards, which are handed to it below.
    auto* flask = root.AddComponent<FlaskObject>();
    flask->IsStatic = true;
    flask->IsDraggable = true;
    flask->IsRotatable = true;
    partkit::SetSound(*flask, "glass_break");
    AddCrystal(root, *flask, crystalArt);
    flask->Parts = {AddShard(root, "ShardNeck", "FlaskNeck", kNeck),
                    AddShard(root, "ShardLeft", "FlaskLeft", kLeft),
                    AddShard(root, "ShardRight", "FlaskRight", kRight),
                    AddShard(root, "ShardBottom", bottomArt, kBottom)};
  });
}

}  // namespace

void RegisterFlasks() {
  RegisterFlask(FlaskGoalPath, "FlaskBottomGoal", "CrystalGoal");
  RegisterFlask(FlaskBonusPath, "FlaskBottomBonus", "CrystalBonus");
  RegisterFlask(FlaskFailPath, "FlaskBottomFail", "CrystalFail");
}

}  // namespace mechanova::templates
