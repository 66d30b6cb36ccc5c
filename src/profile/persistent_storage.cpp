/*
 * Does the file work beneath the Save and Load templates, which convert the records themselves.
 * WriteFile creates the folders, resolves the names under them and hands the text to an atomic
 * write, returning an error text that is empty on success. ReadFields runs the other way, checking
 * path, size, envelope, type and version in turn before it gives the inner fields to Load. Neither
 * shares state beyond the files on disk.
 */
#include "profile/persistent_storage.h"

#include <system_error>

#include "engine/files.h"
#include "engine/json_fields.h"
#include "engine/paths.h"

namespace {

// The form every stored file has: {"type": "<record type>", "version": <n>, "fields": {...}}.
struct StoredEnvelope {
    // Optional members let a missing key be told from a present one, so each check in ReadFields
    // can refuse it.
    std::optional<std::string> type;
    std::optional<double> version;         // as a double, so that 1.5 is no version rather than 1
    std::optional<nlohmann::json> fields;  // read as the record's own type by Load
    FIVESHOT_FIELDS(StoredEnvelope, type, version, fields)
};

}  // namespace

std::filesystem::path PersistentStorage::dataPath() { return engine::Paths::HomeRoot() / std::string(subfolder); }

void PersistentStorage::ReportLoadFailure(std::string_view failureType, const std::string& path,
                                          const std::string& message) {
    engine::Log::Error("A " + std::string(failureType) + " occurred while loading data from " + path + ": " + message);
}

std::string PersistentStorage::WriteFile(const std::string& fileName, const std::string& folder,
                                         const std::string& content) {
    std::error_code error;
    const std::filesystem::path root = dataPath();
    // Succeeds without an error when the folder already exists, so only the error code is tested.
    std::filesystem::create_directories(root, error);
    if (error) {
        return "cannot create " + root.string() + ": " + error.message();
    }
    std::filesystem::path directory = root;
    if (!folder.empty()) {
        // Resolved before anything is created, so a refused folder name leaves no directory
        // behind.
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
    // The extension is joined before resolving, so the name that is checked is the name that is
    // written.
    const engine::ResolvedPath target = engine::Paths::ResolveUnder(directory, fileName + std::string(extension));
    if (!target.Ok()) {
        return "refused file name: " + target.error;
    }
    std::string writeError;
    if (!engine::WriteFileAtomically(target.path, content, writeError)) {
        return writeError;
    }
    return {};
}

std::optional<nlohmann::json> PersistentStorage::ReadFields(const std::string& fileName, std::string_view type,
                                                            int version, std::string& pathOut) {
    const std::filesystem::path root = dataPath();
    std::error_code error;
    // The error_code overload does not throw; a folder whose status cannot be read counts as
    // missing, as on a first run.
    if (!std::filesystem::is_directory(root, error)) {
        return std::nullopt;
    }
    const engine::ResolvedPath file = engine::Paths::ResolveUnder(root, fileName + std::string(extension));
    if (!file.Ok()) {
        ReportLoadFailure("SecurityException", (root / fileName).string(), file.error);
        return std::nullopt;
    }
    // Set before the file is read, so that Load can name the file if the fields later fail to
    // convert.
    pathOut = file.path.string();
    const engine::FileText content = engine::ReadFileBounded(file.path, kMaxFileBytes);
    if (content.missing) {
        return std::nullopt;
    }
    if (!content.Ok()) {
        ReportLoadFailure("IOException", pathOut, content.error);
        return std::nullopt;
    }
    const std::string& text = content.text;
    if (text.empty()) {
        return std::nullopt;
    }
    const engine::JsonResult<StoredEnvelope> read = engine::JsonFields::Read<StoredEnvelope>(text);
    if (!read.HasValue()) {
        ReportLoadFailure("SerializationException", pathOut, "the content is not a stored record");
        return std::nullopt;
    }
    const StoredEnvelope& document = *read.value;
    // An empty optional differs from every value, so a file without a type is refused here too;
    // the version test below works the same way.
    if (document.type != type) {
        ReportLoadFailure("SerializationException", pathOut,
                          "the file does not hold a " + std::string(type) + " record");
        return std::nullopt;
    }
    // Compared as doubles: a stored 1.5 does not match version 1, as it would if cut to an int.
    if (document.version != static_cast<double>(version)) {
        ReportLoadFailure("SerializationException", pathOut, "unknown format version");
        return std::nullopt;
    }
    // A null, list or plain value under "fields" stops here, so Load converts only objects.
    if (!document.fields || !document.fields->is_object()) {
        ReportLoadFailure("SerializationException", pathOut, "the record has no fields");
        return std::nullopt;
    }
    return document.fields;
}

void PersistentStorage::ClearAllFiles() {
    const std::filesystem::path root = dataPath();
    std::error_code error;
    // With no folder there is nothing to remove, and no line is logged.
    if (std::filesystem::exists(root, error)) {
        engine::Log::Info("Removing directory: " + root.string());
        std::filesystem::remove_all(root, error);
    }
}
