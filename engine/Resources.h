#pragma once
// Resources by path, as the game names them ("Prefabs/Cookies/blue", "Levels/12"),
// looked up under each resource root in turn (the source assets, then what the
// build made). A path that does not resolve gives none.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace st {

class GameObject;
class Component;

// A prefab: the data of an object tree (name, transform, components, children).
struct Prefab {
    std::string path;
    nlohmann::json data;
};

// Builds a component from its prefab entry; registered by type name.
using ComponentFactory = std::function<Component*(GameObject& target, const nlohmann::json& entry)>;

class ComponentRegistry {
  public:
    void Register(const std::string& type, ComponentFactory factory) {
        factories_[type] = std::move(factory);
    }
    const ComponentFactory* Find(const std::string& type) const;

  private:
    std::unordered_map<std::string, ComponentFactory> factories_;
};

class Resources {
  public:
    void AddRoot(std::filesystem::path root);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The file of a resource path: the path with one of the extensions, under the first root that has it.
    std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                 const std::vector<std::string>& extensions) const;
    std::optional<std::string> LoadText(const std::string& path) const;  // .json, .txt, or as given
    // Parsed once and cached. None (with one error line) when missing or broken.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    // Paths of the resources in a folder ("Prefabs/Cookies"), without extension, sorted.
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const;

    ComponentRegistry& components() { return registry_; }

  private:
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    ComponentRegistry registry_;
};

}  // namespace st
