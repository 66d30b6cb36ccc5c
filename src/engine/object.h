#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Identifies a live engine object. Slot 0 is never used, so a default id is "none".
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsNone() const { return slot == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of everything a Handle can point at (game objects and components).
// The registry maps an id to its object while it is alive; destroying an object
// makes every id of it read as gone at once, and a reused slot gets a new
// generation so an old id can never match the newcomer.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // False from the moment Destroy was called, even before the memory goes.
    bool IsAlive() const { return !destroyed_; }

protected:
    // Called by the destroy path: unregisters the id without freeing the object.
    void MarkDestroyed();

private:
    ObjectId id_;
    bool destroyed_ = false;
};

class ObjectRegistry {
public:
    // Inline: every handle read comes here, many times a frame.
    static Object* Find(ObjectId id) {
        if (id.slot == 0 || id.slot >= slotCount_) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // A view of the slot table (object.cpp owns it), set whenever the table grows. Plain
    // pointers, zero before any object exists, so a lookup during start-up finds nothing.
    inline static const Slot* slots_ = nullptr;
    inline static size_t slotCount_ = 0;
};

}  // namespace engine
