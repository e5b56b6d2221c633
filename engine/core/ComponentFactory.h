#pragma once
// Component classes that the game names by string ("CameloController").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class ComponentFactory {
 public:
  using Maker = std::function<Component*(GameObject&)>;
  static void Register(std::string_view className, Maker make);
  template <class T>
  static void Register(std::string_view className) {
    Register(className, [](GameObject& g) -> Component* { return g.AddComponent<T>(); });
  }
  static bool Has(std::string_view className);
  // Adds the named component to `g`; none when the name is unknown.
  static Component* Create(GameObject& g, std::string_view className);
  static std::vector<std::string> Names();
};

}  // namespace eng
