/*
 * Maps class names to functions that add the component to an object: Register fills the table and
 * Create looks up and calls.
 */
#include "engine/core/ComponentFactory.h"

#include <map>

namespace eng {

namespace {
// Built on first use, so registration from static initialisers works in any order. `std::less<>`
// allows lookup by string_view without a copy.
std::map<std::string, ComponentFactory::Maker, std::less<>>& Makers() {
  static std::map<std::string, ComponentFactory::Maker, std::less<>> m;
  return m;
}
}  // namespace

void ComponentFactory::Register(std::string_view className, Maker make) {
  // Registering a name again replaces its maker.
  Makers()[std::string(className)] = std::move(make);
}

bool ComponentFactory::Has(std::string_view className) { return Makers().find(className) != Makers().end(); }

Component* ComponentFactory::Create(GameObject& g, std::string_view className) {
  auto it = Makers().find(className);
  return it == Makers().end() ? nullptr : it->second(g);
}

std::vector<std::string> ComponentFactory::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Makers()) out.push_back(k);
  return out;
}

}  // namespace eng
