#include "profile/persistent_storage.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/paths.h"

std::filesystem::path PersistentStorage::dataPath() { return engine::Paths::HomeRoot() / std::string(subfolder); }

void PersistentStorage::ReportLoadFailure(std::string_view failureType, const std::string& path,
                                          const std::string& message) {
    engine::Log::Error("A " + std::string(failureType) + " occurred while loading data from " + path + ": " + message);
}

std::string PersistentStorage::WriteFile(const std::string& fileName, const std::string& folder,
                                         const std::string& content) {
    std::error_code error;
    const std::filesystem::path root = dataPath();
    std::filesystem::create_directories(root, error);
    if (error) {
        return "cannot create " + root.string() + ": " + error.message();
    }
    std::filesystem::path directory = root;
    if (!folder.empty()) {
        const engine::ResolvedPath sub = engine::Paths::ResolveUnder(root, folder);
        if (!sub.Ok()) {
            return "refused folder name: " + sub.error;
        }
        directory = sub.path;
        std::filesystem::create_directories(directory, error);
        if (error) {
            return "cannot create " + directory.string() + ": " + error.message();
        }
    }
    const engine::ResolvedPath target = engine::Paths::ResolveUnder(directory, fileName + std::string(extension));
    if (!target.Ok()) {
        return "refused file name: " + target.error;
    }
    std::filesystem::path temporary = target.path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    std::filesystem::rename(temporary, target.path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + target.path.string() + ": " + error.message();
    }
    return {};
}

std::optional<nlohmann::json> PersistentStorage::ReadFields(const std::string& fileName, std::string_view type,
                                                            int version, std::string& pathOut) {
    const std::filesystem::path root = dataPath();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return std::nullopt;
    }
    const engine::ResolvedPath file = engine::Paths::ResolveUnder(root, fileName + std::string(extension));
    if (!file.Ok()) {
        ReportLoadFailure("SecurityException", (root / fileName).string(), file.error);
        return std::nullopt;
    }
    pathOut = file.path.string();
    if (!std::filesystem::is_regular_file(file.path, error)) {
        return std::nullopt;
    }
    std::ifstream in(file.path, std::ios::binary);
    if (!in) {
        ReportLoadFailure("IOException", pathOut, "the file cannot be opened");
        return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    if (text.empty()) {
        return std::nullopt;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        ReportLoadFailure("SerializationException", pathOut, "the content is not a stored record");
        return std::nullopt;
    }
    const auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string() || typeIt->get_ref<const std::string&>() != type) {
        ReportLoadFailure("SerializationException", pathOut, "the file does not hold a " + std::string(type) + " record");
        return std::nullopt;
    }
    const auto versionIt = document.find("version");
    if (versionIt == document.end() || !versionIt->is_number_integer() || versionIt->get<long long>() != version) {
        ReportLoadFailure("SerializationException", pathOut, "unknown format version");
        return std::nullopt;
    }
    const auto fieldsIt = document.find("fields");
    if (fieldsIt == document.end() || !fieldsIt->is_object()) {
        ReportLoadFailure("SerializationException", pathOut, "the record has no fields");
        return std::nullopt;
    }
    return *fieldsIt;
}

void PersistentStorage::ClearAllFiles() {
    const std::filesystem::path root = dataPath();
    std::error_code error;
    if (std::filesystem::exists(root, error)) {
        engine::Log::Info("Removing directory: " + root.string());
        std::filesystem::remove_all(root, error);
    }
}
