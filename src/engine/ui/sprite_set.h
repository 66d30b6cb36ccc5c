#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

// An ordered set of sprites picked by a number, usually one that came from the
// server. Reading outside the set gives no sprite and one log line, never a crash.
class SpriteSet {
public:
    SpriteSet() = default;
    SpriteSet(std::string name, std::vector<SpriteRef> sprites)
        : name_(std::move(name)), sprites_(std::move(sprites)) {}

    // Reads "<dataRoot>/<resourcePath>/manifest.json":
    //   {"width": 64, "height": 64, "sprites": ["name0", {"name": "name1", "width": 32, "height": 32}, ...]}
    // The order of the list is the order of the index. A missing or broken manifest
    // gives an empty set and an error line.
    static SpriteSet LoadManifest(const std::string& dataRoot, const std::string& resourcePath);

    const std::string& name() const { return name_; }
    int size() const { return static_cast<int>(sprites_.size()); }
    bool empty() const { return sprites_.empty(); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
    // The sprite at `index`, or none with a log line naming the set and the index.
    SpriteRef At(int index) const;
    SpriteRef operator[](int index) const { return At(index); }
    const std::vector<SpriteRef>& sprites() const { return sprites_; }
    void Add(SpriteRef sprite) { sprites_.push_back(std::move(sprite)); }

private:
    std::string name_;
    std::vector<SpriteRef> sprites_;
};

}  // namespace engine
