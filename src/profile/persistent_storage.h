#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json_fields.h"
#include "engine/log.h"

// Small records kept as files of their own in "StoredData" under the home folder.
//
// A file holds one JSON object in a fixed, versioned form:
//   {"type": "<record type>", "version": <n>, "fields": { ...the record's fields... }}
// A record type names itself and its format version:
//   static constexpr std::string_view kStoredType = "Consent";
//   static constexpr int kStoredVersion = 1;
// Reading accepts only that type and version with fields of the right kinds; anything else
// reads as no record (with an error line), never as some other object. Writing goes to a
// temporary file beside the target, which then replaces it, so a failed write leaves the
// old file whole.
class PersistentStorage {
public:
    static constexpr std::string_view extension = ".dat";
    static constexpr std::string_view subfolder = "StoredData";
    // Stored records are a few hundred bytes; anything far larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The home folder joined with "StoredData".
    static std::filesystem::path dataPath();

    // Writes `data` as `fileName` + ".dat" in dataPath (or in its sub-folder `folder`).
    // Returns the error, empty on success. A missing record writes an error line and nothing else.
    template <class R>
    static std::string Save(const R* data, const std::string& fileName, const std::string& folder = {}) {
        if (data == nullptr) {
            engine::Log::Error("Trying to save null object to persistent storage file " + fileName);
            return "no record to save";
        }
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        document["type"] = std::string(R::kStoredType);
        document["version"] = R::kStoredVersion;
        document["fields"] = engine::JsonFields::ToJson(*data);
        return WriteFile(fileName, folder, document.dump());
    }

    // The record in dataPath/`fileName`.dat, or none: silently when the folder or the file is
    // missing or the file is empty; with an error line when its content is not such a record.
    template <class R>
    static std::optional<R> Load(const std::string& fileName) {
        std::string path;
        std::optional<nlohmann::json> fields = ReadFields(fileName, R::kStoredType, R::kStoredVersion, path);
        if (!fields) {
            return std::nullopt;
        }
        engine::JsonResult<R> read = engine::JsonFields::FromJson<R>(*fields, engine::KeyMatch::Exact);
        // Our own file is written by Save alone: a value of the wrong type means it is damaged.
        if (read.Failed() || !read.HasValue() || read.passedOver > 0) {
            ReportLoadFailure("SerializationException", path,
                              read.Failed()     ? read.error
                              : read.HasValue() ? "a field of the wrong type"
                                                : "no fields");
            return std::nullopt;
        }
        return std::move(read.value);
    }

    // Removes dataPath with everything in it.
    static void ClearAllFiles();

private:
    static std::string WriteFile(const std::string& fileName, const std::string& folder, const std::string& content);
    // The "fields" object of a file of that type and version, or none (see Load).
    static std::optional<nlohmann::json> ReadFields(const std::string& fileName, std::string_view type, int version,
                                                    std::string& pathOut);
    static void ReportLoadFailure(std::string_view failureType, const std::string& path, const std::string& message);
};
