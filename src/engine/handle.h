#pragma once

#include <cassert>
#include <type_traits>

#include "engine/object.h"

namespace engine {

// A weak reference to an engine object. Reads as unset as soon as the object is
// destroyed; never dangles. Copy freely, keep across frames. Test it (or Get())
// before using it: dereferencing an unset handle is a programmer error, and debug
// builds stop there.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        Object* o = ObjectRegistry::Find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    T* Checked() const {
        T* t = Get();
        assert(t != nullptr && "dereferenced a Handle that is unset or whose object is destroyed");
        return t;
    }

    ObjectId id_;
};

}  // namespace engine
