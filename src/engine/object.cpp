/*
 * Gives each Object a slot and generation on construction and retires that id on MarkDestroyed or
 * destruction, whichever comes first. Retired slots go on a free list and are reused, last freed
 * first. Nothing here locks, so callers must not create or destroy objects concurrently.
 */
#include "engine/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

using Slot = ObjectRegistry::Slot;

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 reserved for "none"
    std::vector<uint32_t> free;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() {
    if (!destroyed_) ObjectRegistry::Unregister(id_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectRegistry::Unregister(id_);
}

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Growing may move the array, so the pointer that Find reads is refreshed at once.
        slots_ = t.slots.data();
        slotCount_ = t.slots.size();
    }
    t.slots[slot].object = object;
    ++t.live;
    return ObjectId{slot, t.slots[slot].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Table& t = table();
    if (id.slot == 0 || id.slot >= t.slots.size()) return;
    Slot& s = t.slots[id.slot];
    // A stale id is ignored, so a slot never enters the free list twice.
    if (s.generation != id.generation || s.object == nullptr) return;
    s.object = nullptr;
    ++s.generation;  // every outstanding handle to this slot now mismatches
    // Wrap-around skips 0, the generation of a default ObjectId.
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(id.slot);
    --t.live;
}

size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace engine
