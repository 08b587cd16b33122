/*
 * Finds resource files under the roots and loads them as text or as parsed prefabs. Resolve does
 * the searching, and both loaders go through it. A prefab passes two caches: one in the Resources
 * object, keyed by path, and behind it one for the whole process, guarded by a mutex. Add the
 * roots before loading prefabs, since a path that failed once is remembered as missing.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace st {

namespace fs = std::filesystem;

const ComponentFactory* ComponentRegistry::Find(const std::string& type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

void Resources::AddRoot(fs::path root) {
    roots_.push_back(std::move(root));
}

namespace {
// Resource paths never leave their root.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    fs::path p(path);
    // Compared part by part, so a name such as "a..b" passes while "a/../b" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(const std::string& path,
                                           const std::vector<std::string>& extensions) const {
    if (!SafeRelative(path)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins whatever the extension: its .txt is taken
    // before a later root's .json.
    for (const auto& root : roots_) {
        for (const auto& ext : extensions) {
            fs::path candidate = root / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    auto file = Resolve(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);  // held to the size any file the game reads may have
}

namespace {
// Prefabs read by any runtime of the process, keyed by path, file, size and change
// time: a simulator builds a runtime per game on every worker, and a prefab is
// never changed once read.
struct SharedPrefabs {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Prefab>> byKey;
};
SharedPrefabs& Shared() {
    static SharedPrefabs shared;
    return shared;
}
// An empty key means the file could not be examined and is not shared. The zero bytes keep
// neighbouring parts from running together, and an edited file gets a new key through its size or
// change time.
std::string SharedKey(const std::string& path, const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return {};
    const auto changed = fs::last_write_time(file, error);
    if (error) return {};
    return path + '\0' + file.string() + '\0' + std::to_string(size) + '\0' +
           std::to_string(changed.time_since_epoch().count());
}
}  // namespace

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return it->second;
    std::shared_ptr<const Prefab> result;
    auto file = Resolve(path, {".json"});
    const std::string key = file ? SharedKey(path, *file) : std::string();
    if (!key.empty()) {
        // The lock covers the lookup only, not the parse. Two threads may thus parse the same file
        // at once; emplace keeps the first in the shared map, and each caller goes on with its
        // own.
        std::lock_guard lock(Shared().mutex);
        if (auto found = Shared().byKey.find(key); found != Shared().byKey.end()) result = found->second;
    }
    if (file && !result) {
        std::string why;
        auto bytes = ReadFile(*file, &why);
        auto data = bytes ? Json::Parse(*bytes, &why) : nlohmann::json(nlohmann::json::value_t::discarded);
        if (data.is_discarded() || !data.is_object()) {
            LogError("Broken prefab " + file->string() + " (" + (why.empty() ? "not an object" : why) + ")");
        } else {
            auto p = std::make_shared<Prefab>();
            p->path = path;
            p->data = std::move(data);
            result = p;
            if (!key.empty()) {
                std::lock_guard lock(Shared().mutex);
                Shared().byKey.emplace(key, result);
            }
        }
    }
    prefabs_[path] = result;  // remember misses too
    return result;
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> out;
    if (!SafeRelative(folder)) return out;
    for (const auto& root : roots_) {
        std::error_code ec;
        fs::path dir = root / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
            std::string name = folder + "/" + entry.path().stem().string();
            // The same name under several roots is listed once. Sub-folders are not entered.
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
    }
    // Directory order is unspecified, so the sort makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace st
