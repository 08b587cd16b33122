#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(const std::string& path,
                                           const std::vector<std::string>& extensions) const {
    if (!SafeRelative(path)) return std::nullopt;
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
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return it->second;
    std::shared_ptr<const Prefab> result;
    auto file = Resolve(path, {".json"});
    if (file) {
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
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace st
