#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace race {

// Reads the keys of one JSON object into record fields. A key that is absent (or null) keeps the
// field's value; keys the record does not read are ignored. Numbers convert between integer and
// floating fields (a fraction is cut off toward zero, out-of-range integers are clamped); a value
// of any other wrong kind marks the read failed with a message naming the key, and later keys
// are still read so the caller can decide with the whole record in view.
class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& object, std::string where = {});

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const nlohmann::json* Find(const char* key) const;

    void Read(const char* key, bool& field);
    void Read(const char* key, int& field);
    void Read(const char* key, float& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, std::vector<int>& field);
    void Read(const char* key, std::vector<float>& field);

    // Nested records and lists of records: `reader` is called with a JsonReader over the child.
    template <class R, class F>
    void ReadObject(const char* key, R& field, F reader) {
        const nlohmann::json* child = Find(key);
        if (!child) return;
        if (!child->is_object()) return Fail(key, "an object");
        JsonReader sub(*child, Path(key));
        reader(sub, field);
        if (!sub.Ok() && error_.empty()) error_ = sub.Error();
    }

    template <class R, class F>
    void ReadList(const char* key, std::vector<R>& field, F reader) {
        const nlohmann::json* child = Find(key);
        if (!child) return;
        if (!child->is_array()) return Fail(key, "an array");
        std::vector<R> out;
        for (std::size_t i = 0; i < child->size(); ++i) {
            const auto& item = (*child)[i];
            if (!item.is_object()) return Fail(key, "an array of objects");
            R record{};
            JsonReader sub(item, Path(key) + "[" + std::to_string(i) + "]");
            reader(sub, record);
            if (!sub.Ok() && error_.empty()) error_ = sub.Error();
            out.push_back(std::move(record));
        }
        field = std::move(out);
    }

    static int ToInt(double value);
    // A number beyond the float range reads as infinity of its sign (no undefined conversion).
    static float ToFloat(double value);

private:
    void Fail(const char* key, const char* wanted);
    std::string Path(const char* key) const;

    const nlohmann::json& object_;
    std::string where_;
    std::string error_;
};

}  // namespace race
