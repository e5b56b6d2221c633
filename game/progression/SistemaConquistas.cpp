/*
 * Turns the achievement XML into one static list of entries that every instance shares, and keeps
 * that list in step with the code string in the profile. The text is fetched first, then parsed,
 * and the list is stored by ConsomeConquistas; the methods that check, unlock or list shared
 * entries call it before they touch them. Reaching a goal both appends the code to the profile and
 * marks the shared entry. The static geracao counter rises with these changes, so a screen can
 * compare it with the value it last saw.
 */
#include "game/progression/SistemaConquistas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/localization/TextosConquistas.h"
#include "game/progression/CatalogoXml.h"
#include "game/progression/PlayerInfo.h"

namespace game {

namespace {
constexpr const char* kSemCatalogo = "lista de conquistas nao disponivel";
}

// The flag is set before the load, so a text that is not found is not looked for again until
// Descartar clears the flag.
void SistemaConquistas::CarregarTexto() {
  if (textoCarregado) return;
  textoCarregado = true;
  xmlConquistas = eng::Resources::LoadText(kRecurso);
}

// Passing no text counts as loaded too: the resource is then not read, and the catalog behaves as
// missing. The old entries go, and the next ConsomeConquistas builds them from the new text.
void SistemaConquistas::SetCatalogoTexto(std::optional<std::string> xml) {
  xmlConquistas = std::move(xml);
  textoCarregado = true;
  conquistas.reset();
  ++geracao;
}

const std::optional<std::string>& SistemaConquistas::CatalogoTexto() {
  CarregarTexto();
  return xmlConquistas;
}

// Unlike SetCatalogoTexto, this clears the loaded flag, so the next need reads the resource again.
void SistemaConquistas::Descartar() {
  xmlConquistas.reset();
  textoCarregado = false;
  conquistas.reset();
  ++geracao;
}

void SistemaConquistas::Awake() {
  CarregarTexto();
  playerInfo = &PlayerInfo::GetPlayerInfo();
}

void SistemaConquistas::OnEnable() { textosConquistas = gameObject()->AddComponent<TextosConquistas>(); }

void SistemaConquistas::OnDisable() {
  if (TextosConquistas* t = textosConquistas.get()) eng::Destroy(t);
  textosConquistas = nullptr;
}

std::vector<Conquista> SistemaConquistas::LerCatalogo(std::string_view xml) {
  std::vector<Conquista> lista;
  pugi::xml_document doc;
  if (!catalogo::Abrir(doc, xml, "de conquistas")) return lista;
  catalogo::ParaCada(doc, "Conquista", [&](const pugi::xml_node& n) {
    Conquista c;
    c.codigo = n.attribute("codigo").value();
    c.valor = catalogo::Inteiro(n, "valor");
    c.premio = catalogo::Inteiro(n, "premio");
    c.tipo = n.attribute("tipo").value();
    c.escondida = catalogo::Booleano(n, "escondida");
    // The state is a copy taken from the profile at parse time. Later changes reach the shared
    // entries only through the methods below that set it.
    c.conquistada = VerificaSeConquistada(c.codigo);
    c.SetCodigoSocial(n.attribute("gps_id").value());
    lista.push_back(std::move(c));
    return true;
  });
  return lista;
}

// A built list counts as built even when it is empty, so a text that does not open is not parsed
// twice. Without a text nothing is stored, and each further call logs the warning again.
void SistemaConquistas::ConsomeConquistas() {
  if (conquistas) return;
  CarregarTexto();
  if (!xmlConquistas) {
    eng::Log::Warning(kSemCatalogo);
    return;
  }
  std::vector<Conquista> lista = LerCatalogo(*xmlConquistas);
  // Pictures are loaded once per catalog build; a missing one leaves the entry without it.
  for (Conquista& c : lista)
    if (!c.codigo.empty() && eng::Resources::FindFile(kPastaImagens + c.codigo, {".png"}))
      c.img = eng::Texture::Load(kPastaImagens + c.codigo);
  conquistas = std::move(lista);
  ++geracao;
}

const std::vector<Conquista>& SistemaConquistas::GetConquistas() {
  // Gives the reference something lasting to point at when there is no catalog.
  static const std::vector<Conquista> nenhuma;
  ConsomeConquistas();
  return conquistas ? *conquistas : nenhuma;
}

// Some goals must be passed and others only met: with a value of 100, "moedas_partida" needs 101
// coins while "latifas_partida" needs 100. An unknown kind is not reached.
bool SistemaConquistas::Alcancou(const Conquista& c, const PlayerInfo& p) {
  const std::string& t = c.tipo;
  if (t == "moedas_partida") return p.moedasColetadas > c.valor;
  if (t == "moedas_carreira") return p.moedasTotais > c.valor;
  if (t == "latifas_partida") return p.latifas >= c.valor;
  if (t == "distancia_partida") return p.distancia > c.valor;
  if (t == "distancia_carreira") return p.distanciaTotal > c.valor;
  if (t == "pontos_carreira") return p.pontosTotais > c.valor;
  if (t == "esmeraldas_carreira") return p.esmeraldasTotais > c.valor;
  if (t == "esmeraldas_partida") return p.esmeraldasColetadas >= c.valor;
  if (t == "distancia_sem_reviver") return p.distanciaSemReviver >= c.valor;
  return false;
}

std::optional<std::vector<Conquista>> SistemaConquistas::ChecarSeConquistou() {
  std::vector<Conquista> resultado;
  ConsomeConquistas();
  if (!conquistas) return std::nullopt;
  PlayerInfo& p = playerInfo ? *playerInfo : PlayerInfo::GetPlayerInfo();
  for (size_t i = 0; i < conquistas->size(); ++i) {
    // This reference survives the SalvaConquista call below, because the list already exists there
    // and is not rebuilt.
    const Conquista& c = (*conquistas)[i];
    if (c.conquistada || !Alcancou(c, p)) continue;
    SalvaConquista(static_cast<int>(i));
    // Copied after the save, so the returned entry already has conquistada set.
    resultado.push_back((*conquistas)[i]);
  }
  if (resultado.empty()) return std::nullopt;
  return resultado;
}

// The index is a position in the shared list; one outside it is ignored. The code is appended
// without looking for it first, so ChecarSeConquistou skips entries already reached.
void SistemaConquistas::SalvaConquista(int indice) {
  ConsomeConquistas();
  if (!conquistas || indice < 0 || indice >= static_cast<int>(conquistas->size())) return;
  Conquista& c = (*conquistas)[indice];
  PlayerInfo& p = playerInfo ? *playerInfo : PlayerInfo::GetPlayerInfo();
  p.conquistas += c.codigo;
  c.conquistada = true;
  ++geracao;
  // Reporting to the social service would go here when the player is signed in.
}

// The profile holds the reached codes joined in one string, and this searches that string for the
// code.
bool SistemaConquistas::VerificaSeConquistada(std::string_view codigo) {
  const std::string& lista = PlayerInfo::GetPlayerInfo().conquistas;
  return !lista.empty() && lista.find(codigo) != std::string::npos;
}

void SistemaConquistas::DesbloquearConquistas(std::string_view idSerializado) {
  ConsomeConquistas();
  PlayerInfo& p = playerInfo ? *playerInfo : PlayerInfo::GetPlayerInfo();
  if (conquistas) {
    for (Conquista& c : *conquistas) {
      // An entry without a social id is never unlocked this way.
      if (c.GetCodigoSocial().empty() || idSerializado.find(c.GetCodigoSocial()) == std::string_view::npos) continue;
      c.conquistada = true;
      p.conquistas += c.codigo;
    }
    ++geracao;
  }
  // Runs even when there is no catalog to unlock from.
  p.Salvar(true, false);
}

// Parses a list of its own, so it works before the shared entries exist and loads no pictures for
// them. Codes are added to the profile and not taken away, and the profile is not saved here.
void SistemaConquistas::SincronizarConquistas(std::string_view conquistasString) {
  CarregarTexto();
  if (xmlConquistas) {
    PlayerInfo& p = PlayerInfo::GetPlayerInfo();
    for (const Conquista& c : LerCatalogo(*xmlConquistas)) {
      if (c.GetCodigoSocial().empty() || c.codigo.empty()) continue;
      if (conquistasString.find(c.GetCodigoSocial()) != std::string_view::npos &&
          p.conquistas.find(c.codigo) == std::string::npos)
        p.conquistas += c.codigo;
    }
  }
  // The entries stay where they are (an open menu holds them): only their state follows the
  // profile.
  if (conquistas) {
    for (Conquista& c : *conquistas) c.conquistada = VerificaSeConquistada(c.codigo);
    ++geracao;
  }
}

}  // namespace game
