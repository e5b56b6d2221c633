#pragma once
// Shared attribute readers of the two XML catalogs. Catalog values that are not numbers
// read as 0 rather than stopping the game.
#include <pugixml.hpp>
#include <string_view>

namespace game::catalogo {

// Parses `xml`; false (and a log line naming `qual`) when the text is not readable XML.
bool Abrir(pugi::xml_document& doc, std::string_view xml, std::string_view qual);
// Every element named `nome`, wherever it stands, in document order.
template <class F>
void ParaCada(const pugi::xml_document& doc, const char* nome, F&& f) {
  for (pugi::xml_node n = doc.first_child(); n;) {
    if (n.type() == pugi::node_element && std::string_view(n.name()) == nome) {
      if (!f(n)) return;
    }
    if (n.first_child()) {
      n = n.first_child();
    } else {
      while (n && !n.next_sibling()) n = n.parent();
      if (n) n = n.next_sibling();
    }
  }
}
int Inteiro(const pugi::xml_node& n, const char* atributo);
// A decimal with a dot as separator.
float Decimal(const pugi::xml_node& n, const char* atributo);
// "true" in any case.
bool Booleano(const pugi::xml_node& n, const char* atributo);

}  // namespace game::catalogo
