#include "race/race_side_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/painter.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "race/biathlon_camera.h"
#include "race/finish_line.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/opponent_info.h"
#include "race/player.h"
#include "race/player_data.h"
#include "race/shooting_handler.h"
#include "race/shooting_stage.h"
#include "race/target.h"

namespace race {

namespace {

using engine::Color;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;

const Color kSkyTop{0.38f, 0.58f, 0.82f, 1.0f};
const Color kSkyLow{0.78f, 0.87f, 0.95f, 1.0f};
const Color kSnow{0.94f, 0.96f, 1.0f, 1.0f};
const Color kSnowEdge{0.62f, 0.72f, 0.86f, 1.0f};
const Color kWood{0.45f, 0.3f, 0.18f, 1.0f};
const Color kTargetUp{0.08f, 0.08f, 0.08f, 1.0f};
const Color kTargetHit{1.0f, 1.0f, 1.0f, 1.0f};

// World metres to picture pixels: the view's centre at (cx, cy) sits a little below
// the middle of the picture, so the sky shows more than the ground.
struct View {
    float cx = 0, cy = 0, scale = 1, w = 1, h = 1;
    Vector2 operator()(float x, float y) const { return {w * 0.5f + (x - cx) * scale, h * 0.6f - (y - cy) * scale}; }
    float left() const { return cx - w * 0.5f / scale; }
    float right() const { return cx + w * 0.5f / scale; }
};

bool CapDown(const Target& t) {
    // A hit turns the cap over its target.
    const engine::GameObject* cap = t.cap.Get();
    if (!cap) return false;
    const engine::Quaternion r = cap->transform().localRotation();
    return std::fabs(r.w) < 0.92f;
}

void DrawGround(Painter& p, const View& v, const engine::Collider& ground) {
    // In columns of plain fills: software renderers fill rectangles far faster than
    // they rasterise large triangles.
    constexpr float kColumn = 3.0f;
    Vector2 last{-1.0f, 0.0f};
    for (float px = 0.0f; px < v.w + kColumn; px += kColumn) {
        const float x = v.left() + px / v.scale;
        float height = 0.0f;
        if (!ground.GroundHeightAt(x, height)) continue;
        const Vector2 top = v(x, height);
        p.FillRect({px, top.y}, {px + kColumn, v.h}, kSnow);
        if (last.x >= 0.0f) p.Line(last, top, 3.0f, kSnowEdge);
        last = top;
    }
}

// Before the nation colour table has been read every colour is still white.
bool Unpainted(const EquipmentColor& c) {
    const Color white{1.0f};
    return c.Suit == white && c.Chest == white && c.Skis == white && c.Skin == white;
}

// A suit colour of the nation's own number, so that a race without the table still
// tells its skiers apart.
EquipmentColor FallbackColors(int nation) {
    const float hue = std::fmod(static_cast<float>(nation) * 0.618034f, 1.0f) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const int sector = static_cast<int>(hue);
    Color suit{0.0f, 0.0f, 0.0f, 1.0f};
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    for (int i = 0; i < 3; ++i) suit[i] = 0.15f + 0.7f * rgb[std::clamp(sector, 0, 5)][i];
    EquipmentColor c;
    c.Suit = c.Chest = c.Waist = suit;
    c.Gloves = c.BootsOuter = c.BootsInner = Color{0.15f, 0.15f, 0.18f, 1.0f};
    c.Skin = Color{0.96f, 0.8f, 0.68f, 1.0f};
    c.Beard = Color{0.4f, 0.3f, 0.2f, 1.0f};
    c.Rifle = Color{0.25f, 0.2f, 0.15f, 1.0f};
    c.Poles = Color{0.3f, 0.3f, 0.32f, 1.0f};
    c.Skis = Color{0.85f, 0.15f, 0.1f, 1.0f};
    return c;
}

void DrawSkier(Painter& p, const View& v, const Player& skier, bool local) {
    const Vector3 pos = skier.transform().position();
    if (pos.x < v.left() - 3.0f || pos.x > v.right() + 3.0f) return;
    EquipmentColor colors;
    std::string name;
    int nation = 0;
    if (skier.data && skier.data->opponentInfo) {
        colors = skier.data->opponentInfo->colors;
        name = skier.data->opponentInfo->name;
        nation = skier.data->opponentInfo->nationality;
    }
    if (Unpainted(colors)) colors = FallbackColors(nation);
    const float s = v.scale;
    // Farther lanes stand a little higher, so skiers side by side stay apart.
    const Vector2 feet =
        v(pos.x, pos.y - skier.distanceToGround) + Vector2{0.0f, -std::clamp(pos.z * 0.05f, -0.6f, 0.6f) * s};
    const float stride = std::sin(static_cast<float>(pos.x) * 1.7f);
    const Vector2 hip = feet + Vector2{0.1f * s, -0.95f * s};
    const Vector2 neck = hip + Vector2{0.35f * s, -0.65f * s};
    p.Line(feet + Vector2{-0.9f * s, 0.0f}, feet + Vector2{0.9f * s, 0.0f}, std::max(2.0f, 0.08f * s), colors.Skis);
    p.Line(hip, feet + Vector2{stride * 0.35f * s, 0.0f}, std::max(2.0f, 0.16f * s), colors.BootsOuter);
    p.Line(hip, feet + Vector2{-stride * 0.35f * s, 0.0f}, std::max(2.0f, 0.16f * s), colors.Suit);
    p.Line(hip, neck, std::max(3.0f, 0.3f * s), colors.Suit);
    p.Line(neck, neck + Vector2{-0.2f * s, 0.35f * s}, std::max(2.0f, 0.1f * s), colors.Chest);
    p.Line(neck + Vector2{-0.1f * s, 0.1f * s}, feet + Vector2{(-0.4f - stride * 0.3f) * s, 0.0f},
           std::max(1.0f, 0.05f * s), colors.Poles);
    p.Line(neck + Vector2{-0.05f * s, 0.05f * s}, neck + Vector2{-0.45f * s, 0.25f * s}, std::max(2.0f, 0.08f * s),
           colors.Rifle);
    p.FillCircle(neck + Vector2{0.12f * s, -0.22f * s}, 0.2f * s, colors.Skin);
    if (local) {
        const Vector2 top = neck + Vector2{0.1f * s, -0.7f * s};
        p.FillTriangles({top, top + Vector2{-0.25f * s, -0.35f * s}, top + Vector2{0.25f * s, -0.35f * s}},
                        Color{1.0f, 0.82f, 0.1f, 1.0f});
    } else if (!name.empty()) {
        p.Text(name.substr(0, 12), neck + Vector2{-0.6f * s, -1.05f * s}, std::max(10.0f, 0.32f * s),
               Color{0.1f, 0.12f, 0.2f, 0.85f});
    }
}

void DrawStand(Painter& p, const View& v, const ShootingStage& stage) {
    const Vector3 at = stage.transform().position();
    if (at.x < v.left() - 4.0f || at.x > v.right() + 4.0f) return;
    const float s = v.scale;
    const Vector2 base = v(at.x, at.y);
    const float boardW = 2.4f * s;
    p.FillRect(base + Vector2{-0.08f * s, -1.2f * s}, base + Vector2{0.08f * s, 0.0f}, kWood);
    p.FillRect(base + Vector2{-boardW * 0.5f, -1.9f * s}, base + Vector2{boardW * 0.5f, -1.2f * s}, kWood);
    const size_t n = stage.targets.size();
    for (size_t i = 0; i < n; ++i) {
        const Target* t = stage.targets[i].Get();
        const float fx = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f : 0.0f;
        const Vector2 c = base + Vector2{fx * boardW * 0.8f, -1.55f * s};
        p.FillCircle(c, 0.2f * s, Color{1.0f, 1.0f, 1.0f, 1.0f});
        p.FillCircle(c, 0.15f * s, t && CapDown(*t) ? kTargetHit : kTargetUp);
    }
}

// The scope: the stand's targets as the rifle's camera sees them, offset by the sway.
void DrawScope(Painter& p, const View& v, const ShootingHandler& shooting) {
    const ShootingStage* stage = shooting.currentStage.Get();
    const engine::GameObject* camera = shooting.mainCamera.Get();
    if (!stage || !camera || stage->targets.empty()) return;
    const engine::Transform& eye = camera->transform();
    const Vector3 forward = glm::normalize(eye.forward());
    Vector3 right = glm::cross(Vector3{0.0f, 1.0f, 0.0f}, forward);
    if (glm::length(right) < 1e-4f) right = Vector3{1.0f, 0.0f, 0.0f};
    right = glm::normalize(right);
    const Vector3 up = glm::cross(forward, right);
    const Target* current = stage->currentTarget.Get();
    if (!current) current = stage->targets.front().Get();
    if (!current) return;
    const Vector3 goal = current->transform().position();
    const float distance = std::max(0.1f, glm::dot(goal - eye.position(), forward));
    const Vector3 aim = eye.position() + forward * distance;

    float spread = 0.0f;
    float spacing = 1e9f;  // between neighbouring targets
    for (size_t i = 0; i < stage->targets.size(); ++i) {
        const Target* t = stage->targets[i].Get();
        if (!t) continue;
        spread = std::max(spread, glm::length(t->transform().position() - goal));
        if (i > 0)
            if (const Target* before = stage->targets[i - 1].Get())
                spacing = std::min(spacing, glm::length(t->transform().position() - before->transform().position()));
    }
    spread = std::max(spread, 0.2f);
    if (spacing > spread) spacing = spread * 0.25f;
    const Vector2 centre{v.w * 0.5f, v.h * 0.42f};
    const float radius = std::min(v.w, v.h) * 0.42f;
    const float scale = radius * 0.75f / spread;  // metres on the target plane to scope pixels

    // Darkened surroundings, the lens, the targets, the cross hairs.
    p.FillRect({0.0f, 0.0f}, {v.w, v.h}, Color{0.0f, 0.0f, 0.0f, 0.45f});
    p.FillCircle(centre, radius + 6.0f, Color{0.05f, 0.05f, 0.05f, 1.0f});
    p.FillCircle(centre, radius, Color{0.86f, 0.9f, 0.84f, 1.0f});
    for (const auto& h : stage->targets) {
        const Target* t = h.Get();
        if (!t) continue;
        const Vector3 d = t->transform().position() - aim;
        const Vector2 c = centre + Vector2{glm::dot(d, right), -glm::dot(d, up)} * scale;
        if (glm::length(c - centre) > radius) continue;
        const float r = std::min(radius * 0.16f, spacing * scale * 0.36f);
        p.FillCircle(c, r * 1.35f, Color{1.0f, 1.0f, 1.0f, 1.0f});
        p.FillCircle(c, r, CapDown(*t) ? kTargetHit : kTargetUp);
        if (t == current) p.FillCircle(c, r * 0.25f, Color{0.9f, 0.2f, 0.15f, 1.0f});
    }
    const Color hair{0.1f, 0.1f, 0.1f, 0.9f};
    p.Line(centre + Vector2{-radius, 0.0f}, centre + Vector2{radius, 0.0f}, 2.0f, hair);
    p.Line(centre + Vector2{0.0f, -radius}, centre + Vector2{0.0f, radius}, 2.0f, hair);
}

}  // namespace

void RaceSideView::Draw(Painter& p) {
    GameplayManager* manager = GameplayManager::instance();
    engine::Scene* scene = manager ? manager->gameObject().scene() : nullptr;
    if (!scene) return;
    const Vector2 size = p.size();
    View v;
    v.w = size.x;
    v.h = size.y;
    v.scale = Scale(size.x);

    const std::vector<Player*> skiers = scene->FindObjectsOfType<Player>();
    const LocalPlayer* local = manager->localPlayer.Get();
    // Where the race camera looks: its rig, less the rig's offset from the skier it follows.
    if (const BiathlonCamera* rig = scene->FindObjectOfType<BiathlonCamera>())
        v.cx = rig->transform().position().x - rig->cameraOffset.x;
    else if (local) v.cx = local->transform().position().x;
    const std::vector<engine::Collider*> colliders = scene->FindObjectsOfType<engine::Collider>();
    const engine::Collider* ground = nullptr;
    for (const engine::Collider* c : colliders)
        if (c->shape == engine::ColliderShape::GroundProfile && !c->profile.empty()) ground = c;
    float height = local ? local->transform().position().y : 0.0f;
    if (ground) ground->GroundHeightAt(v.cx, height);
    v.cy = height;

    p.FillRect({0.0f, 0.0f}, {v.w, v.h * 0.35f}, kSkyTop);
    p.FillRect({0.0f, v.h * 0.35f}, {v.w, v.h}, kSkyLow);
    if (ground) DrawGround(p, v, *ground);
    for (const ShootingStage* stage : scene->FindObjectsOfType<ShootingStage>()) DrawStand(p, v, *stage);
    if (const FinishLine* finish = scene->FindObjectOfType<FinishLine>()) {
        const Vector3 at = finish->transform().position();
        float gy = at.y;
        if (ground) ground->GroundHeightAt(at.x, gy);
        const Vector2 base = v(at.x, gy);
        p.FillRect(base + Vector2{-0.1f * v.scale, -3.5f * v.scale}, base + Vector2{0.1f * v.scale, 0.0f},
                   Color{0.8f, 0.1f, 0.12f, 1.0f});
        p.FillRect(base + Vector2{0.1f * v.scale, -3.5f * v.scale}, base + Vector2{1.6f * v.scale, -2.7f * v.scale},
                   Color{0.8f, 0.1f, 0.12f, 1.0f});
    }
    for (const Player* skier : skiers)
        if (skier != local) DrawSkier(p, v, *skier, false);
    if (local) {
        DrawSkier(p, v, *local, true);
        if (local->playerState == GameState::SHOOTING)
            if (const ShootingHandler* shooting = local->shootingHandler.Get()) DrawScope(p, v, *shooting);
    }
}

}  // namespace race
