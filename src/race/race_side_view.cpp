#include "race/race_side_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/painter.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "race/biathlon_camera.h"
#include "race/finish_line.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/opponent_info.h"
#include "race/penalty_controller.h"
#include "race/penalty_trigger.h"
#include "race/player.h"
#include "race/player_data.h"
#include "race/player_penalty.h"
#include "race/shooting_handler.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"
#include "race/starting_line.h"
#include "race/target.h"

namespace race {

namespace {

using engine::Color;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;

const Color kSkyTop{0.38f, 0.58f, 0.82f, 1.0f};
const Color kSkyLow{0.78f, 0.87f, 0.95f, 1.0f};
const Color kHills{0.66f, 0.76f, 0.88f, 1.0f};
const Color kSnow{0.94f, 0.96f, 1.0f, 1.0f};
const Color kSnowEdge{0.62f, 0.72f, 0.86f, 1.0f};
const Color kTrack{0.84f, 0.88f, 0.95f, 1.0f};
const Color kWood{0.45f, 0.3f, 0.18f, 1.0f};
const Color kPine{0.13f, 0.38f, 0.27f, 1.0f};
const Color kMat{0.55f, 0.2f, 0.16f, 1.0f};
const Color kLoop{0.2f, 0.45f, 0.85f, 1.0f};
const Color kTargetUp{0.08f, 0.08f, 0.08f, 1.0f};
const Color kTargetHit{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMarker{1.0f, 0.82f, 0.1f, 1.0f};
const Color kTagBack{1.0f, 1.0f, 1.0f, 0.85f};
const Color kTagText{0.1f, 0.12f, 0.2f, 1.0f};
const Color kArch{0.8f, 0.1f, 0.12f, 1.0f};

// World metres to picture pixels: the followed point stands kFollowAt across the picture, its
// ground a little below the middle, so the sky and the track ahead show.
struct View {
    float cx = 0, cy = 0, scale = 1, w = 1, h = 1;
    Vector2 operator()(float x, float y) const {
        return {w * RaceSideView::kFollowAt + (x - cx) * scale, h * 0.64f - (y - cy) * scale};
    }
    float left() const { return cx - w * RaceSideView::kFollowAt / scale; }
    float right() const { return cx + w * (1.0f - RaceSideView::kFollowAt) / scale; }
    bool Sees(float x, float margin) const { return x >= left() - margin && x <= right() + margin; }
};

// The ground's height at x, or the fallback where the ground does not reach.
float GroundAt(const engine::Collider* ground, float x, float fallback) {
    float height = fallback;
    if (ground) ground->GroundHeightAt(x, height);
    return height;
}

// A filled ellipse as triangles.
void FillEllipse(Painter& p, Vector2 centre, Vector2 radius, Color color) {
    constexpr int kSegments = 28;
    std::vector<Vector2> v;
    v.reserve(kSegments * 3);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / kSegments;
        v.push_back(centre);
        v.push_back(centre + Vector2{std::cos(a0) * radius.x, std::sin(a0) * radius.y});
        v.push_back(centre + Vector2{std::cos(a1) * radius.x, std::sin(a1) * radius.y});
    }
    p.FillTriangles(v, color);
}

bool CapDown(const Target& t) {
    // A hit turns the cap over its target.
    const engine::GameObject* cap = t.cap.Get();
    if (!cap) return false;
    const engine::Quaternion r = cap->transform().localRotation();
    return std::fabs(r.w) < 0.92f;
}

// A number from 0 to 1 that stays with a place along the track (trees stand where they stood).
float Hash(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x & 0xFFFFu) / 65535.0f;
}

void DrawSky(Painter& p, const View& v) {
    const float horizon = v.h * 0.66f;
    if (!p.Sprite("race_background_sky", {0.0f, 0.0f}, {v.w, horizon})) {
        p.FillRect({0.0f, 0.0f}, {v.w, v.h * 0.35f}, kSkyTop);
        p.FillRect({0.0f, v.h * 0.35f}, {v.w, horizon}, kSkyLow);
    }
    // The hills move at a fifth of the track's pace, so they read as far away.
    const float tileW = v.h * 0.9f, tileH = v.h * 0.3f;
    const float shift = std::fmod(v.cx * v.scale * 0.2f, tileW);
    const bool art = p.HasSprite("race_background_hills");
    for (float x = -shift - (shift < 0.0f ? tileW : 0.0f); x < v.w; x += tileW) {
        if (art) {
            p.Sprite("race_background_hills", {x, horizon - tileH}, {x + tileW, horizon});
            continue;
        }
        p.FillTriangles({{x - tileW * 0.1f, horizon}, {x + tileW * 0.3f, horizon - tileH * 0.8f},
                         {x + tileW * 0.7f, horizon},
                         {x + tileW * 0.4f, horizon}, {x + tileW * 0.75f, horizon - tileH * 0.55f},
                         {x + tileW * 1.1f, horizon}},
                        kHills);
    }
}

void DrawTrees(Painter& p, const View& v, const engine::Collider* ground) {
    // Behind the track, one every few metres, of a size and spacing fixed by their place.
    constexpr float kSpacing = 5.0f;
    const int first = static_cast<int>(std::floor(v.left() / kSpacing)) - 1;
    const int last = static_cast<int>(std::ceil(v.right() / kSpacing)) + 1;
    for (int i = first; i <= last; ++i) {
        const float r = Hash(i);
        if (r < 0.35f) continue;
        const float x = (static_cast<float>(i) + Hash(i + 7919)) * kSpacing;
        const bool small = r < 0.6f;
        const float height = (small ? 2.2f : 3.6f) + Hash(i + 104729) * 1.2f;
        const float width = height * 0.55f;
        const Vector2 base = v(x, GroundAt(ground, x, v.cy) + 1.1f);
        const Vector2 min = base + Vector2{-width * 0.5f * v.scale, -height * v.scale};
        const Vector2 max = base + Vector2{width * 0.5f * v.scale, 0.0f};
        if (p.Sprite(small ? "race_tree_small" : "race_tree", min, max)) continue;
        const float s = v.scale;
        p.FillRect(base + Vector2{-0.08f * s, -0.5f * s}, base + Vector2{0.08f * s, 0.0f}, kWood);
        for (int tier = 0; tier < 3; ++tier) {
            const float t = static_cast<float>(tier);
            const float y0 = -0.4f - t * (height - 0.4f) / 3.0f, y1 = y0 - (height - 0.4f) / 2.0f;
            const float half = width * 0.5f * (1.0f - t * 0.22f);
            p.FillTriangles({base + Vector2{-half * s, y0 * s}, base + Vector2{half * s, y0 * s},
                             base + Vector2{0.0f, y1 * s}},
                            kPine);
        }
    }
}

void DrawGround(Painter& p, const View& v, const engine::Collider& ground) {
    // In columns of plain fills: software renderers fill rectangles far faster than they
    // rasterise large triangles. The slope's edge and the groove of the track follow it.
    // Columns side by side share the snow below the lowest of their tops: that part is one
    // rectangle, and each column fills only what lies above it. Whole pixels throughout, as
    // the renderer would cover them column by column, so the picture is the same.
    constexpr float kColumn = 4.0f;
    struct Column {
        float x, top, bottom;
    };
    std::vector<Column> run;
    std::vector<Vector2> edge;
    auto flush = [&] {
        if (run.empty()) return;
        float shared = run.front().top, end = run.front().bottom;
        for (const Column& c : run) {
            shared = std::max(shared, c.top);
            end = std::min(end, c.bottom);
        }
        if (shared < end) p.FillRect({run.front().x, shared}, {run.back().x + kColumn, end}, kSnow);
        for (const Column& c : run) {
            if (shared >= end) {
                p.FillRect({c.x, c.top}, {c.x + kColumn, c.bottom}, kSnow);
                continue;
            }
            if (c.top < shared) p.FillRect({c.x, c.top}, {c.x + kColumn, shared}, kSnow);
            if (end < c.bottom) p.FillRect({c.x, end}, {c.x + kColumn, c.bottom}, kSnow);
        }
        run.clear();
    };
    std::vector<std::pair<Vector2, Vector2>> grooves;
    Vector2 last{-1.0f, 0.0f};
    for (float px = 0.0f; px < v.w + kColumn; px += kColumn) {
        const float x = v.left() + px / v.scale;
        float height = 0.0f;
        if (!ground.GroundHeightAt(x, height)) {
            flush();
            continue;
        }
        const Vector2 top = v(x, height);
        // The rows a fill from top.y to the bottom covers: its start and height each cut to whole pixels.
        const float y0 = std::trunc(top.y), rows = std::max(1.0f, std::trunc(v.h - top.y));
        run.push_back({px, y0, y0 + rows});
        grooves.push_back({{px, top.y + 0.12f * v.scale}, {px + kColumn, top.y + 0.3f * v.scale}});
        if (last.x >= 0.0f) {
            // The edge's segments as the painter's lines would make them, drawn in one go.
            const Vector2 d = top - last;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len > 0.0f) {
                const Vector2 n = Vector2{-d.y, d.x} / len * 1.5f;
                edge.insert(edge.end(), {last + n, top + n, top - n, last + n, top - n, last - n});
            }
        }
        last = top;
    }
    flush();
    for (const auto& [a, b] : grooves) p.FillRect(a, b, kTrack);
    if (!edge.empty()) p.FillTriangles(edge, kSnowEdge);
}

// An arch over the track with its word on the banner.
void DrawArch(Painter& p, const View& v, float x, float groundY, const char* sprite, const char* word) {
    if (!v.Sees(x, 4.0f)) return;
    const float s = v.scale;
    const Vector2 base = v(x, groundY);
    const Vector2 min = base + Vector2{-2.2f * s, -4.2f * s}, max = base + Vector2{2.2f * s, 0.0f};
    if (p.Sprite(sprite, min, max)) return;
    p.FillRect(base + Vector2{-2.1f * s, -4.0f * s}, base + Vector2{-1.85f * s, 0.0f}, kArch);
    p.FillRect(base + Vector2{1.85f * s, -4.0f * s}, base + Vector2{2.1f * s, 0.0f}, kArch);
    p.FillRect(base + Vector2{-2.2f * s, -4.2f * s}, base + Vector2{2.2f * s, -3.3f * s}, kArch);
    const float height = 0.6f * s;
    const float width = p.TextWidth(word, height);
    p.Text(word, base + Vector2{-width * 0.5f, -4.15f * s}, height, Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// A flag on a pole with a short label: the way into a range.
void DrawFlag(Painter& p, const View& v, float x, float groundY, const std::string& label) {
    if (!v.Sees(x, 3.0f)) return;
    const float s = v.scale;
    const Vector2 base = v(x, groundY);
    if (!p.Sprite("race_flag_marker", base + Vector2{-0.4f * s, -3.2f * s}, base + Vector2{1.2f * s, 0.0f})) {
        p.FillRect(base + Vector2{-0.05f * s, -3.2f * s}, base + Vector2{0.05f * s, 0.0f}, kWood);
        p.FillTriangles({base + Vector2{0.05f * s, -3.2f * s}, base + Vector2{1.2f * s, -2.85f * s},
                         base + Vector2{0.05f * s, -2.5f * s}},
                        kMarker);
    }
    const float height = std::max(14.0f, 0.38f * s);
    p.Text(label, base + Vector2{-0.05f * s, -3.3f * s - height * 1.2f}, height, kTagText);
}

void DrawStand(Painter& p, const View& v, const ShootingStage& stage) {
    const Vector3 at = stage.transform().position();
    if (!v.Sees(at.x + 4.0f, 4.0f)) return;
    const float s = v.scale;
    // The board stands a few metres ahead of the skier's place at the stand, so it never
    // hides the skier shooting at it.
    const Vector2 base = v(at.x + 4.0f, at.y) + Vector2{0.0f, -std::clamp(at.z * 0.05f, -0.6f, 0.6f) * s};
    const float boardW = 2.4f * s;
    if (!p.Sprite("race_target_stand", base + Vector2{-boardW * 0.55f, -2.0f * s},
                  base + Vector2{boardW * 0.55f, 0.0f})) {
        p.FillRect(base + Vector2{-0.08f * s, -1.2f * s}, base + Vector2{0.08f * s, 0.0f}, kWood);
        p.FillRect(base + Vector2{-boardW * 0.5f, -1.9f * s}, base + Vector2{boardW * 0.5f, -1.2f * s}, kWood);
    }
    const size_t n = stage.targets.size();
    for (size_t i = 0; i < n; ++i) {
        const Target* t = stage.targets[i].Get();
        const float fx = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f : 0.0f;
        const Vector2 c = base + Vector2{fx * boardW * 0.8f, -1.55f * s};
        const bool hit = t && CapDown(*t);
        const float r = 0.2f * s;
        if (hit && p.Sprite("race_target_hit", c - Vector2{r, r}, c + Vector2{r, r})) continue;
        p.FillCircle(c, r, Color{1.0f, 1.0f, 1.0f, 1.0f});
        p.FillCircle(c, 0.15f * s, hit ? kTargetHit : kTargetUp);
    }
}

// A range: its mat under the lanes' stands and its flag at the way in.
void DrawRange(Painter& p, const View& v, const ShootingRange& range, int number, const engine::Collider* ground) {
    float minX = 1e30f, maxX = -1e30f;
    for (const auto& h : range.shootingStages)
        if (const ShootingStage* st = h.Get()) {
            minX = std::min(minX, st->transform().position().x);
            maxX = std::max(maxX, st->transform().position().x);
        }
    if (minX > maxX) return;
    const float s = v.scale;
    if (v.Sees(minX, 8.0f) || v.Sees(maxX, 8.0f)) {
        const float gy = GroundAt(ground, minX, v.cy);
        const Vector2 a = v(minX - 3.0f, gy), b = v(maxX + 3.0f, gy);
        if (!p.Sprite("race_range_mat", {a.x, a.y - 0.15f * s}, {b.x, a.y + 0.35f * s}))
            p.FillRect({a.x, a.y - 0.05f * s}, {b.x, a.y + 0.25f * s}, kMat);
    }
    const float flagX = minX - 6.0f;
    DrawFlag(p, v, flagX, GroundAt(ground, flagX, v.cy), "Range " + std::to_string(number));
}

// The loop the skiers run for their misses: an oval beside the track at its entrance.
void DrawPenaltyLoop(Painter& p, const View& v, float x, float groundY) {
    if (!v.Sees(x, 8.0f)) return;
    const float s = v.scale;
    const Vector2 c = v(x + 4.0f, groundY) + Vector2{0.0f, 0.55f * s};
    if (!p.Sprite("race_penalty_loop", c - Vector2{4.6f * s, 0.9f * s}, c + Vector2{4.6f * s, 0.9f * s})) {
        FillEllipse(p, c, {4.6f * s, 0.9f * s}, kLoop);
        FillEllipse(p, c, {4.1f * s, 0.6f * s}, kSnow);
    }
    const float height = std::max(14.0f, 0.36f * s);
    const char* word = "Penalty loop";
    p.Text(word, c + Vector2{-p.TextWidth(word, height) * 0.5f, 0.95f * s}, height, kTagText);
}

// Where a skier running its penalty loop shows: on the oval, as far round as its panel's
// marker has run.
std::optional<Vector2> OnLoop(const View& v, float x, float groundY, float lap) {
    const float s = v.scale;
    const Vector2 c = v(x + 4.0f, groundY) + Vector2{0.0f, 0.55f * s};
    const float a = 2.0f * engine::Mathf::PI * lap + engine::Mathf::PI;
    return c + Vector2{std::cos(a) * 4.35f * s, -std::sin(a) * 0.75f * s};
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

struct Figure {
    const Player* skier = nullptr;
    bool local = false;
    Vector2 feet{0.0f};
    std::string name;
    EquipmentColor colors;
};

Figure FigureOf(const View& v, const Player& skier, bool local) {
    Figure f;
    f.skier = &skier;
    f.local = local;
    int nation = 0;
    if (skier.data && skier.data->opponentInfo) {
        f.colors = skier.data->opponentInfo->colors;
        f.name = skier.data->opponentInfo->name;
        nation = skier.data->opponentInfo->nationality;
    }
    if (Unpainted(f.colors)) f.colors = FallbackColors(nation);
    const Vector3 pos = skier.transform().position();
    // Farther lanes stand a little higher, so skiers side by side stay apart.
    f.feet = v(pos.x, pos.y - skier.distanceToGround) +
             Vector2{0.0f, -std::clamp(pos.z * 0.05f, -0.6f, 0.6f) * v.scale};
    return f;
}

void DrawFigure(Painter& p, const View& v, const Figure& f) {
    const float s = v.scale;
    const Vector2 feet = f.feet;
    const GameState state = f.skier->playerState;
    const bool atStand = state == GameState::SHOOTING || state == GameState::WAITINGFORCAMERA;
    // The art: the suit in the nation's colour under the gear, feet at the picture's bottom centre.
    const Vector2 min = feet + Vector2{-0.9f * s, -RaceSideView::kSkierHeight * s};
    const Vector2 max = feet + Vector2{0.9f * s, 0.0f};
    if (p.Sprite(atStand ? "race_skier_suit_shoot" : "race_skier_suit", min, max, f.colors.Suit)) {
        p.Sprite(atStand ? "race_skier_gear_shoot" : "race_skier_gear", min, max);
        return;
    }
    const EquipmentColor& c = f.colors;
    const float stride = atStand ? 0.0f : std::sin(f.skier->transform().position().x * 1.7f);
    const Vector2 hip = feet + Vector2{0.1f * s, -0.95f * s};
    const Vector2 neck = hip + Vector2{atStand ? 0.05f * s : 0.35f * s, -0.65f * s};
    p.Line(feet + Vector2{-0.9f * s, 0.0f}, feet + Vector2{0.9f * s, 0.0f}, std::max(3.0f, 0.08f * s), c.Skis);
    p.Line(hip, feet + Vector2{stride * 0.35f * s, 0.0f}, std::max(3.0f, 0.16f * s), c.BootsOuter);
    p.Line(hip, feet + Vector2{-stride * 0.35f * s, 0.0f}, std::max(3.0f, 0.16f * s), c.Suit);
    p.Line(hip, neck, std::max(4.0f, 0.3f * s), c.Suit);
    p.Line(neck, neck + Vector2{-0.2f * s, 0.35f * s}, std::max(3.0f, 0.1f * s), c.Chest);
    p.Line(neck + Vector2{-0.1f * s, 0.1f * s}, feet + Vector2{(-0.4f - stride * 0.3f) * s, 0.0f},
           std::max(2.0f, 0.05f * s), c.Poles);
    p.Line(neck + Vector2{-0.05f * s, 0.05f * s}, neck + Vector2{-0.45f * s, 0.25f * s}, std::max(2.0f, 0.08f * s),
           c.Rifle);
    p.FillCircle(neck + Vector2{0.12f * s, -0.22f * s}, 0.2f * s, c.Skin);
}

// Name tags over the skiers, kept apart; the local skier's tag is "You" under a marker.
void DrawTags(Painter& p, const View& v, const std::vector<Figure>& figures) {
    const float s = v.scale;
    const float height = std::max(14.0f, 0.34f * s);
    const float pad = height * 0.3f;
    std::vector<float> x, width;
    std::vector<std::string> text;
    for (const Figure& f : figures) {
        std::string t = f.local ? "You" : f.name.substr(0, 14);
        if (!f.local && f.skier->currentPosition > 0) t = std::to_string(f.skier->currentPosition) + " " + t;
        text.push_back(t);
        x.push_back(f.feet.x);
        width.push_back(p.TextWidth(t, height) + 2.0f * pad);
    }
    const float tagH = height + 2.0f * pad, step = height + 2.5f * pad;
    std::vector<float> top;
    for (const Figure& f : figures) top.push_back(f.feet.y - (RaceSideView::kSkierHeight + 0.55f) * s - tagH);
    std::vector<RaceSideView::TagPlace> places = RaceSideView::PlaceTags(x, top, width, tagH, step, pad);
    std::vector<int> joined(figures.size(), 0);
    for (const auto& pl : places)
        if (pl.joined >= 0) ++joined[static_cast<size_t>(pl.joined)];
    // A tag that others joined grows by its "+N": placed once more at that width, so it
    // keeps clear of its neighbours too.
    bool grown = false;
    for (size_t i = 0; i < figures.size(); ++i)
        if (joined[i] > 0) {
            width[i] = p.TextWidth(text[i] + " +" + std::to_string(joined[i]), height) + 2.0f * pad;
            grown = true;
        }
    if (grown) {
        places = RaceSideView::PlaceTags(x, top, width, tagH, step, pad);
        std::fill(joined.begin(), joined.end(), 0);
        for (const auto& pl : places)
            if (pl.joined >= 0) ++joined[static_cast<size_t>(pl.joined)];
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        const RaceSideView::TagPlace& pl = places[i];
        if (pl.joined >= 0) continue;
        std::string t = text[i];
        if (joined[i] > 0) t += " +" + std::to_string(joined[i]);
        const float w = std::min(width[i], p.TextWidth(t, height) + 2.0f * pad);
        const float y = top[i] - static_cast<float>(pl.row) * step;
        const Vector2 a{pl.left, y}, b{pl.left + w, y + tagH};
        const bool local = figures[i].local;
        p.FillRect(a, b, local ? kMarker : kTagBack);
        p.Text(t, a + Vector2{pad, pad * 0.7f}, height, kTagText);
        // A thin line from a raised tag down to its skier's head.
        const Vector2 head{figures[i].feet.x, figures[i].feet.y - RaceSideView::kSkierHeight * s};
        if (pl.row > 0) p.Line({std::clamp(head.x, a.x + 2.0f, b.x - 2.0f), b.y}, head, 1.5f, kTagBack);
        if (local)
            p.FillTriangles({head + Vector2{0.0f, -0.15f * s}, {head.x - 0.22f * s, head.y - 0.5f * s},
                             {head.x + 0.22f * s, head.y - 0.5f * s}},
                            kMarker);
    }
}

// A pill in the top left band, right of the place and distance readouts, for a place ahead
// that is not in sight yet. `unit` is the size of one unit of the HUD's layout in pixels.
void DrawAhead(Painter& p, float unit, int slot, const std::string& text) {
    const float height = std::max(14.0f, 32.0f * unit);
    const float pad = height * 0.35f;
    const float w = p.TextWidth(text, height) + 3.0f * pad + height;
    const Vector2 a{310.0f * unit, (28.0f + 62.0f * static_cast<float>(slot)) * unit};
    const Vector2 b{a.x + w, a.y + height + 2.0f * pad};
    p.FillRect(a, b, Color{0.1f, 0.12f, 0.2f, 0.8f});
    p.Text(text, a + Vector2{pad, pad * 0.8f}, height, Color{1.0f, 1.0f, 1.0f, 1.0f});
    const float ax = b.x - pad - height * 0.8f, ay = (a.y + b.y) * 0.5f;
    p.FillTriangles({{ax, ay - height * 0.4f}, {ax + height * 0.7f, ay}, {ax, ay + height * 0.4f}}, kMarker);
}

std::string Kilometres(float metresOfTrack, float distanceModifier) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f km",
                  static_cast<double>(std::max(0.0f, metresOfTrack) * distanceModifier / 100.0f));
    return buffer;
}

// Darkens the whole picture but a disc that is painted over opaquely next: above and below it
// whole bands, beside it bands that reach a pixel into it (each pixel darkened once), so a
// software renderer blends only what stays in sight.
void DimAround(Painter& p, const View& v, Vector2 centre, float radius, Color color) {
    constexpr float kBand = 8.0f;
    const float top = std::max(0.0f, std::floor(centre.y - radius));
    const float bottom = std::min(v.h, std::ceil(centre.y + radius));
    if (top >= bottom) {
        p.FillRect({0.0f, 0.0f}, {v.w, v.h}, color);
        return;
    }
    if (top > 0.0f) p.FillRect({0.0f, 0.0f}, {v.w, top}, color);
    for (float y0 = top; y0 < bottom; y0 += kBand) {
        const float y1 = std::min(bottom, y0 + kBand);
        // The disc's narrowest width in the band, less a pixel: all of it lies inside the disc.
        const float far = std::max(std::fabs(y0 - centre.y), std::fabs(y1 - centre.y));
        const float half = far < radius ? std::sqrt(radius * radius - far * far) - 1.5f : 0.0f;
        const float left = std::floor(centre.x - half), right = std::ceil(centre.x + half);
        if (half < 2.0f || left <= 0.0f || right >= v.w) {
            p.FillRect({0.0f, y0}, {v.w, y1}, color);
            continue;
        }
        p.FillRect({0.0f, y0}, {left, y1}, color);
        p.FillRect({right, y0}, {v.w, y1}, color);
    }
    if (bottom < v.h) p.FillRect({0.0f, bottom}, {v.w, v.h}, color);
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
    const Vector2 centre{v.w * 0.5f, v.h * 0.45f};
    const float radius = std::min(v.w, v.h) * 0.3f;
    const float scale = radius * 0.75f / spread;  // metres on the target plane to scope pixels

    // Darkened surroundings, the lens, the targets, the cross hairs.
    DimAround(p, v, centre, radius + 6.0f, Color{0.0f, 0.0f, 0.0f, 0.45f});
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

std::vector<RaceSideView::TagPlace> RaceSideView::PlaceTags(const std::vector<float>& x,
                                                           const std::vector<float>& top,
                                                           const std::vector<float>& width, float height,
                                                           float step, float gap) {
    const size_t n = std::min({x.size(), top.size(), width.size()});
    std::vector<TagPlace> places(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return x[a] < x[b]; });
    struct Box {
        float l, t, r, b;
        size_t tag;
        int row;
    };
    std::vector<Box> placed;
    auto hits = [&](const Box& c) -> const Box* {
        for (const Box& o : placed)
            if (c.l < o.r + gap && o.l < c.r + gap && c.t < o.b + gap && o.t < c.b + gap) return &o;
        return nullptr;
    };
    for (size_t i : order) {
        const float left = x[i] - width[i] * 0.5f;
        places[i].left = left;
        const Box* firstHit = nullptr;
        bool done = false;
        for (int row = 0; row < kTagRows && !done; ++row) {
            const float t = top[i] - static_cast<float>(row) * step;
            const Box box{left, t, left + width[i], t + height, i, row};
            const Box* hit = hits(box);
            if (!hit) {
                places[i].row = row;
                placed.push_back(box);
                done = true;
            } else if (!firstHit) {
                firstHit = hit;
            }
        }
        // No row has room: it joins the tag it would have covered in its lowest row.
        if (!done && firstHit) places[i].joined = static_cast<int>(firstHit->tag);
    }
    return places;
}

void RaceSideView::Draw(Painter& p) {
    GameplayManager* manager = GameplayManager::instance();
    engine::Scene* scene = manager ? manager->gameObject().scene() : nullptr;
    if (!scene) return;
    const Vector2 size = p.size();
    View v;
    v.w = size.x;
    v.h = size.y;
    v.scale = Scale(size.x, size.y);

    const std::vector<Player*> skiers = scene->FindObjectsOfType<Player>();
    const LocalPlayer* local = manager->localPlayer.Get();
    // Where the race camera looks: its rig, less the rig's offset from the skier it follows.
    if (const BiathlonCamera* rig = scene->FindObjectOfType<BiathlonCamera>())
        v.cx = rig->transform().position().x - rig->cameraOffset.x;
    else if (local) v.cx = local->transform().position().x;
    const engine::Collider* ground = nullptr;
    for (const engine::Collider* c : scene->FindObjectsOfType<engine::Collider>())
        if (c->shape == engine::ColliderShape::GroundProfile && !c->profile.empty()) ground = c;
    v.cy = GroundAt(ground, v.cx, local ? local->transform().position().y : 0.0f);

    DrawSky(p, v);
    DrawTrees(p, v, ground);
    if (ground) DrawGround(p, v, *ground);

    if (const StartingLine* start = scene->FindObjectOfType<StartingLine>()) {
        const float x = start->transform().position().x;
        DrawArch(p, v, x, GroundAt(ground, x, v.cy), "race_start_arch", "START");
    }
    const FinishLine* finish = scene->FindObjectOfType<FinishLine>();
    if (finish) {
        const float x = finish->transform().position().x;
        DrawArch(p, v, x, GroundAt(ground, x, v.cy), "race_finish_arch", "FINISH");
    }
    const std::vector<PenaltyTrigger*> loops = scene->FindObjectsOfType<PenaltyTrigger>();
    for (const PenaltyTrigger* loop : loops) {
        const float x = loop->transform().position().x;
        DrawPenaltyLoop(p, v, x, GroundAt(ground, x, v.cy));
    }
    // The ranges in the order the skiers meet them.
    std::vector<const ShootingRange*> ranges;
    if (const StagesController* stages = manager->stagesControl.Get())
        for (const auto& h : stages->GetAllShootingRanges())
            if (const ShootingRange* r = h.Get()) ranges.push_back(r);
    for (size_t i = 0; i < ranges.size(); ++i) DrawRange(p, v, *ranges[i], static_cast<int>(i) + 1, ground);
    for (const ShootingStage* stage : scene->FindObjectsOfType<ShootingStage>()) DrawStand(p, v, *stage);

    // The skiers, the local one last (in front); a skier running its loop shows on the oval.
    std::vector<Figure> figures;
    for (const Player* skier : skiers) {
        if (skier == local || !v.Sees(skier->transform().position().x, 3.0f)) continue;
        figures.push_back(FigureOf(v, *skier, false));
    }
    if (local) {
        Figure f = FigureOf(v, *local, true);
        if (local->playerState == GameState::ONPENALTY && !loops.empty()) {
            const PenaltyTrigger* nearest = loops.front();
            const float lx = local->transform().position().x;
            for (const PenaltyTrigger* loop : loops)
                if (std::fabs(loop->transform().position().x - lx) <
                    std::fabs(nearest->transform().position().x - lx))
                    nearest = loop;
            float lap = 0.0f;
            if (const auto* penalties = dynamic_cast<const PenaltyController*>(manager->penaltyController.Get()))
                if (const PlayerPenalty* panel = penalties->playerPenalty.Get()) {
                    const float d = panel->tween.Duration();
                    lap = d > 0.0f ? panel->tween.Elapsed() / d : 0.0f;
                }
            const float x = nearest->transform().position().x;
            if (const std::optional<Vector2> at = OnLoop(v, x, GroundAt(ground, x, v.cy), lap)) f.feet = *at;
        }
        figures.push_back(f);
    }
    for (const Figure& f : figures) DrawFigure(p, v, f);
    // Once the local skier is through, the finish banner holds the middle: no tags under it.
    if (!local || local->playerState != GameState::FINISHED) DrawTags(p, v, figures);

    // Ahead and out of sight: the next range and the finish, with the distance left, while
    // the skier skis (the HUD's layout unit: the reference screen fitted to the picture).
    if (local && (local->playerState == GameState::SLIDING || local->playerState == GameState::ONPENALTY)) {
        const float unit = std::min(v.w / 1920.0f, v.h / 1080.0f);
        const float lx = local->transform().position().x;
        const float modifier = manager->disciplineData.distanceModifier;
        int slot = 0;
        for (size_t i = 0; i < ranges.size(); ++i) {
            float minX = 1e30f;
            for (const auto& h : ranges[i]->shootingStages)
                if (const ShootingStage* st = h.Get()) minX = std::min(minX, st->transform().position().x);
            if (minX < lx - 1.0f) continue;
            if (minX - 6.0f > v.right())
                DrawAhead(p, unit, slot++, "Range " + std::to_string(i + 1) + "  " + Kilometres(minX - lx, modifier));
            break;
        }
        if (finish) {
            const float fx = finish->transform().position().x;
            if (fx > v.right()) DrawAhead(p, unit, slot, "Finish  " + Kilometres(fx - lx, modifier));
        }
    }

    if (local && local->playerState == GameState::SHOOTING)
        if (const ShootingHandler* shooting = local->shootingHandler.Get()) DrawScope(p, v, *shooting);
}

}  // namespace race
