#pragma once
// Assets registered under resource paths ("Ski/Vehicle", "Stats/HighScore"): templates, and later
// materials and sound clips. Load finds one; LoadAll lists a folder in registration order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fw {

class GameObject;
class World;

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return mPath; }
  // The last part of the path.
  std::string name() const;

 private:
  friend class Resources;
  std::string mPath;
};

// A template object: a builder that makes a fresh hierarchy each time it is instantiated.
class Template : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;
  explicit Template(Builder builder) : mBuilder(std::move(builder)) {}
  // A dormant copy for reading the template's values; its components are never woken.
  GameObject* prototype();
  void Build(GameObject& root) const { mBuilder(root); }

 private:
  Builder mBuilder;
  GameObject* mPrototype = nullptr;
};

class Resources {
 public:
  static void Add(std::string path, std::shared_ptr<Asset> asset);
  static void AddTemplate(std::string path, Template::Builder builder) {
    Add(std::move(path), std::make_shared<Template>(std::move(builder)));
  }
  static bool Has(std::string_view path);

  template <class T = Template>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Find(path));
  }
  // Every asset directly or deeper below the folder, in registration order.
  template <class T = Template>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Asset* a : FindAll(folder))
      if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }

  // A fresh copy in the running world, named like the template with "(Clone)" after it. Creation
  // calls run once the whole hierarchy exists.
  static GameObject* Instantiate(const Template* tpl, GameObject* parent = nullptr);
  static GameObject* Instantiate(const Template* tpl, const Vector3& position, const Quaternion& rotation,
                                 GameObject* parent = nullptr);

  // Forget every asset (tests).
  static void Clear();
  static World& PrototypeWorld();

 private:
  static Asset* Find(std::string_view path);
  static std::vector<Asset*> FindAll(std::string_view folder);
};

}  // namespace fw
