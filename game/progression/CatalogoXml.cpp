#include "game/progression/CatalogoXml.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace game::catalogo {

namespace {
std::string_view Aparado(const char* s) {
  std::string_view v(s);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
    v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
    v.remove_suffix(1);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  return v;
}
}  // namespace

bool Abrir(pugi::xml_document& doc, std::string_view xml, std::string_view qual) {
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) {
    eng::Log::Warning("catalogo " + std::string(qual) + " ilegivel: " + r.description());
    return false;
  }
  return true;
}

int Inteiro(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  int out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() ? out : 0;
}

float Decimal(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  float out = 0.0f;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out, std::chars_format::fixed);
  return ec == std::errc() ? out : 0.0f;
}

bool Booleano(const pugi::xml_node& n, const char* atributo) {
  std::string_view v = Aparado(n.attribute(atributo).value());
  if (v.size() != 4) return false;
  const char* t = "true";
  for (size_t i = 0; i < 4; ++i)
    if ((v[i] | 0x20) != t[i]) return false;
  return true;
}

}  // namespace game::catalogo
