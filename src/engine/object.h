#pragma once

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
    static Object* Find(ObjectId id);
    static size_t LiveCount();

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

}  // namespace engine
