#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/screen_dump.h"

namespace race_test {

// What one moment of the race screen shows, read back from the screen dumps of its two canvases
// (the HUD "RaceCanvas" and the controls "RaceControls"): for every active object its path,
// the alpha it is drawn with (every fade group above it and its own picture's alpha multiplied),
// its text and its screen rectangle.
class ScreenView {
public:
    struct Entry {
        float alpha = 1.0f;
        std::string text;
        float x = 0, y = 0, width = 0, height = 0;
        bool hasRect = false;
        bool draws = false;  // a text or a picture
    };

    static ScreenView Capture() {
        ScreenView view;
        for (const char* root : {"RaceCanvas", "RaceControls"})
            if (engine::GameObject* o = engine::GameObject::Find(root)) view.Read(engine::ScreenDump::Dump(*o));
        return view;
    }

    const Entry* Find(const std::string& path) const {
        auto it = entries_.find(path);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // Drawn at all: active and not faded out.
    bool Visible(const std::string& path) const {
        const Entry* e = Find(path);
        return e && e->alpha > 0.001f;
    }
    // Drawn fully opaque.
    bool Opaque(const std::string& path) const {
        const Entry* e = Find(path);
        return e && e->alpha > 0.999f;
    }
    std::string Text(const std::string& path) const {
        const Entry* e = Find(path);
        return e ? e->text : std::string("<not shown>");
    }
    // The visible objects that draw something (a text, a picture) whose path starts with `prefix`.
    std::vector<std::string> VisibleUnder(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& [path, e] : entries_)
            if (path.rfind(prefix, 0) == 0 && e.draws && e.alpha > 0.001f) out.push_back(path);
        return out;
    }

    static bool Overlap(const Entry& a, const Entry& b) {
        return a.hasRect && b.hasRect && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    const std::string& dump() const { return dump_; }

private:
    static std::optional<std::string> Value(const std::string& line, const std::string& key) {
        const size_t at = line.find(" " + key + "=");
        if (at == std::string::npos) return std::nullopt;
        size_t from = at + key.size() + 2;
        if (from < line.size() && line[from] == '"') {
            std::string out;
            for (size_t i = from + 1; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) out += line[++i];
                else if (line[i] == '"') break;
                else out += line[i];
            }
            return out;
        }
        const size_t end = line.find(' ', from);
        return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }

    void Read(const std::string& dump) {
        dump_ += dump;
        std::vector<std::pair<std::string, float>> stack;  // path and alpha of each depth
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            const size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            const size_t depth = first / 2;
            stack.resize(depth);
            const size_t nameEnd = line.find(" ", first);
            const std::string name =
                line.substr(first, nameEnd == std::string::npos ? std::string::npos : nameEnd - first);
            const std::string path = stack.empty() ? name : stack.back().first + "/" + name;
            float alpha = stack.empty() ? 1.0f : stack.back().second;
            if (auto a = Value(line, "alpha")) alpha *= std::stof(*a);
            Entry e;
            e.alpha = alpha;
            if (auto a = Value(line, "image_alpha")) e.alpha *= std::stof(*a);
            if (auto t = Value(line, "text")) e.text = *t;
            e.draws = Value(line, "text").has_value() || Value(line, "sprite").has_value();
            if (auto r = Value(line, "rect")) {
                std::istringstream in(*r);
                char sep = 0;
                in >> e.x >> sep >> e.y >> sep >> e.width >> sep >> e.height;
                e.hasRect = true;
            }
            // A later object of the same path (a copy of a template) keeps its own entry.
            std::string key = path;
            for (int n = 2; entries_.count(key); ++n) key = path + "#" + std::to_string(n);
            entries_[key] = e;
            stack.emplace_back(path, alpha);
        }
    }

    std::map<std::string, Entry> entries_;
    std::string dump_;
};

}  // namespace race_test
