#include "game/progression/PlayerInfo.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localization/IdiomaHelper.h"
#include "game/localization/Textos.h"
#include "game/progression/SocialHelper.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kCoberturaInicial = "c000";
constexpr const char* kRoupaInicial = "r000";
constexpr const char* kOculosInicial = "oc000";

std::unique_ptr<PlayerInfo>& Unico() {
  static std::unique_ptr<PlayerInfo> p;
  return p;
}

const Json* Membro(const Json& o, const char* nome) {
  auto it = o.find(nome);
  if (it == o.end()) {
    eng::Log::Info(std::string("registro do perfil sem \"") + nome + "\"");
    return nullptr;
  }
  return &*it;
}

// Numbers are read as doubles and truncated toward zero; out-of-range values are held at
// the ends of int instead of wrapping.
int Numero(const Json& o, const char* nome) {
  const Json* v = Membro(o, nome);
  if (!v || !v->is_number()) return 0;
  double d = v->get<double>();
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

std::string Texto(const Json& o, const char* nome) {
  const Json* v = Membro(o, nome);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool Booleano(const Json& o, const char* nome) {
  const Json* v = Membro(o, nome);
  return v && v->is_boolean() ? v->get<bool>() : false;
}

const Json* Objeto(const Json& o, const char* nome) {
  auto it = o.find(nome);
  return it != o.end() && it->is_object() ? &*it : nullptr;
}

// A save record: a JSON object holding a "pi" object. Anything else is none.
std::optional<Json> LerJson(std::string_view texto) {
  Json j = Json::parse(texto.begin(), texto.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !Objeto(j, "pi")) return std::nullopt;
  return j;
}

bool Contem(const std::string& lista, const std::string& cod) { return lista.find(cod) != std::string::npos; }

}  // namespace

PlayerInfo& PlayerInfo::GetPlayerInfo() {
  if (!Unico()) {
    Unico() = std::make_unique<PlayerInfo>();
    instancia_ = Unico().get();
    instancia_->Carregar(eng::PlayerPrefs::GetString(kChave, ""));
  }
  return *Unico();
}

bool PlayerInfo::Existe() { return Unico() != nullptr; }

void PlayerInfo::Descartar() {
  Unico().reset();
  instancia_ = nullptr;
  Opcoes::Descartar();
}

Opcoes& PlayerInfo::GetOpcoes() {
  if (!opcoes) opcoes = Opcoes::GetOpcoesCompartilhadas();
  return *opcoes;
}

TransportePtr PlayerInfo::GetTransportePadrao() {
  if (!transportePadrao) transportePadrao = Transporte::GetZandorinho();
  return transportePadrao;
}

std::optional<std::string> PlayerInfo::GetVisualAtivo(TipoDeParteZandorinho tipo) const {
  switch (tipo) {
    case TipoDeParteZandorinho::COBERTURA:
      return coberturaPadrao;
    case TipoDeParteZandorinho::ROUPA:
      return roupaPadrao;
    case TipoDeParteZandorinho::OCULOS:
      return oculosPadrao;
    default:
      return std::nullopt;
  }
}

void PlayerInfo::SetVisualAtivo(std::string_view cod, TipoDeParteZandorinho tipo) {
  switch (tipo) {
    case TipoDeParteZandorinho::COBERTURA:
      coberturaPadrao = cod;
      break;
    case TipoDeParteZandorinho::ROUPA:
      roupaPadrao = cod;
      break;
    case TipoDeParteZandorinho::OCULOS:
      oculosPadrao = cod;
      break;
    default:
      break;
  }
}

void PlayerInfo::Carregar(std::string_view texto) {
  bool temOpcoes = false;
  if (!texto.empty()) {
    ocupado = true;
    std::optional<Json> j = LerJson(texto);
    bool legivel = j.has_value();
    if (legivel) {
      const Json& pi = *Objeto(*j, "pi");
      if (const Json* pp = Objeto(*j, "pp")) {
        jogoAvaliado = Booleano(*pp, "av");
        coberturaPadrao = Texto(*pp, "cp");
        roupaPadrao = Texto(*pp, "rp");
        visualAdquirido = Texto(*pp, "va");
        pegouItemGratis = Booleano(*pp, "ig");
        oculosPadrao = Texto(*pp, "vop");
      }
      moedas = Numero(pi, "m");
      esmeraldas = Numero(pi, "e");
      latifasTotais = Numero(pi, "lt");
      esmeraldasTotais = Numero(pi, "et");
      moedasTotais = Numero(pi, "mt");
      pontosTotais = Numero(pi, "pt");
      distanciaTotal = Numero(pi, "dt");
      maxMoedas = Numero(pi, "mm");
      maxLatifas = Numero(pi, "ml");
      maxEsmeraldas = Numero(pi, "me");
      maxDistancia = Numero(pi, "md");
      maxPontos = Numero(pi, "mp");
      transportesAdquiridos = Texto(pi, "ta");
      conquistas = Texto(pi, "ca");
      dicasRecebidas = Texto(pi, "dr");
      if (const Json* tp = Objeto(*j, "tp")) transportePadrao = Transporte::GetTransportePorCodigo(Texto(*tp, "c"));
      if (const Json* op = Objeto(*j, "op")) {
        // Early versions wrote English in Portuguese.
        std::string nome = Texto(*op, "i");
        std::optional<Idioma> idioma = nome == "INGLES" ? Idioma::ENGLISH : IdiomaPeloNome(nome);
        if (idioma) {
          opcoes = std::make_shared<Opcoes>(Booleano(*op, "v"), Booleano(*op, "a"), *idioma, Booleano(*op, "d"),
                                            Booleano(*op, "m"), Booleano(*op, "g"));
          Opcoes::SetOpcoes(opcoes);
          temOpcoes = true;
        } else {
          // Keep the player's other settings; the language then follows the device as for a new player.
          eng::Log::Warning("idioma desconhecido no perfil: \"" + nome + "\"");
          opcoes = std::make_shared<Opcoes>(Booleano(*op, "v"), Booleano(*op, "a"), Idioma::ENGLISH, Booleano(*op, "d"),
                                            Booleano(*op, "m"), Booleano(*op, "g"));
          Opcoes::SetOpcoes(opcoes);
          legivel = false;
        }
      }
    } else {
      eng::Log::Warning("registro do perfil ilegivel; comecando um perfil novo");
      esmeraldas = kEsmeraldasIniciais;
    }
    // Whatever could not be read is kept as it was, so a later version or support can recover it.
    if (!legivel) eng::PlayerPrefs::SetString(kChaveBackup, texto);
    ocupado = false;
  } else {
    esmeraldas = kEsmeraldasIniciais;
  }
  PreencherPadroes(temOpcoes);
}

void PlayerInfo::PreencherPadroes(bool temOpcoes) {
  GetTransportePadrao();
  if (!opcoes) opcoes = Opcoes::GetOpcoesCompartilhadas();
  if (!temOpcoes) {
    // The device's language, applied on the helper's first active frame.
    RegistrarModelosDeLocalizacao();
    if (const eng::Prefab* p = eng::Resources::LoadPrefab(IdiomaHelper::kModelo)) eng::Instantiate(p);
  }
  if (coberturaPadrao.empty()) {
    coberturaPadrao = kCoberturaInicial;
    roupaPadrao = kRoupaInicial;
  }
  if (visualAdquirido.empty()) visualAdquirido = coberturaPadrao + roupaPadrao;
  if (oculosPadrao.empty()) {
    oculosPadrao = kOculosInicial;
    visualAdquirido += kOculosInicial;
  }
}

bool PlayerInfo::CarregarDadosExternos(std::string_view texto) {
  std::optional<Json> j = LerJson(texto);
  if (!j) {
    eng::Log::Warning("dados externos nao sao um registro de perfil; nada foi mesclado");
    return false;
  }
  ocupado = true;
  const Json& pi = *Objeto(*j, "pi");
  if (const Json* pp = Objeto(*j, "pp")) {
    jogoAvaliado = Booleano(*pp, "av");
    std::string va = Texto(*pp, "va");
    if (va.size() >= visualAdquirido.size()) visualAdquirido = va;
    // The worn head covering and clothes stay owned; the glasses from outside become owned.
    // A record that names no worn code of a kind keeps the one worn now (a hand-edited
    // import must not undress the character).
    auto vestido = [&](const char* nome, const std::string& atual) {
      std::string c = Texto(*pp, nome);
      return c.empty() ? atual : c;
    };
    if (!Contem(visualAdquirido, coberturaPadrao)) visualAdquirido += coberturaPadrao;
    coberturaPadrao = vestido("cp", coberturaPadrao);
    if (!Contem(visualAdquirido, roupaPadrao)) visualAdquirido += roupaPadrao;
    roupaPadrao = vestido("rp", roupaPadrao);
    pegouItemGratis = Booleano(*pp, "ig");
    oculosPadrao = vestido("vop", oculosPadrao);
    if (!Contem(visualAdquirido, oculosPadrao)) visualAdquirido += oculosPadrao;
  }
  auto maior = [&](int& local, const char* nome) { local = std::max(local, Numero(pi, nome)); };
  maior(moedas, "m");
  maior(esmeraldas, "e");
  maior(latifasTotais, "lt");
  maior(esmeraldasTotais, "et");
  maior(moedasTotais, "mt");
  maior(pontosTotais, "pt");
  maior(distanciaTotal, "dt");
  maior(maxMoedas, "mm");
  maior(maxLatifas, "ml");
  maior(maxEsmeraldas, "me");
  maior(maxDistancia, "md");
  maior(maxPontos, "mp");
  auto maisLongo = [&](std::string& local, const char* nome) {
    std::string ext = Texto(pi, nome);
    if (ext.size() > local.size()) local = std::move(ext);
  };
  maisLongo(transportesAdquiridos, "ta");
  maisLongo(conquistas, "ca");
  maisLongo(dicasRecebidas, "dr");
  if (const Json* tp = Objeto(*j, "tp")) transportePadrao = Transporte::GetTransportePorCodigo(Texto(*tp, "c"));
  ocupado = false;
  if (statusRef_ && recarregarStatus_) recarregarStatus_();
  if (visualRef_ && recarregarVisual_) recarregarVisual_();
  return true;
}

void PlayerInfo::CalcularTotais() {
  latifasTotais += latifas;
  esmeraldasTotais += esmeraldasColetadas;
  moedasTotais += moedasColetadas;
  pontosTotais += pontos;
  AtualizarPlacarSocial(PlacaresSociais::PONTUACAO_TOTAL, pontosTotais);
  distanciaTotal += distancia;
  AtualizarPlacarSocial(PlacaresSociais::DISTANCIA_TOTAL, distanciaTotal);
}

Placar::Linhas PlayerInfo::VerificarRecordes() {
  Placar::Linhas linhas{};
  auto linha = [&](NomePlacar n) -> Placar& { return linhas[static_cast<int>(n)]; };
  bool recorde = moedasColetadas > maxMoedas;
  if (recorde) maxMoedas = moedasColetadas;
  linha(NomePlacar::MOEDAS) = Placar(moedasColetadas, recorde);
  recorde = distancia > maxDistancia;
  if (recorde) {
    maxDistancia = distancia;
    AtualizarPlacarSocial(PlacaresSociais::MELHOR_DISTANCIA, distancia);
  }
  linha(NomePlacar::DISTANCIA) = Placar(distancia, recorde);
  recorde = pontos > maxPontos;
  if (recorde) {
    maxPontos = pontos;
    AtualizarPlacarSocial(PlacaresSociais::MELHOR_PONTUACAO, pontos);
  }
  linha(NomePlacar::PONTOS) = Placar(pontos, recorde);
  recorde = esmeraldasColetadas > maxEsmeraldas;
  if (recorde) maxEsmeraldas = esmeraldasColetadas;
  linha(NomePlacar::ESMERALDAS) = Placar(esmeraldasColetadas, recorde);
  return linhas;
}

std::string PlayerInfo::GerarRegistro() const {
  // Built member by member, so codes can never break the record's syntax.
  Json pi = Json::object();
  pi["lt"] = latifasTotais;
  pi["et"] = esmeraldasTotais;
  pi["mt"] = moedasTotais;
  pi["pt"] = pontosTotais;
  pi["dt"] = distanciaTotal;
  pi["mm"] = maxMoedas;
  pi["ml"] = maxLatifas;
  pi["me"] = maxEsmeraldas;
  pi["md"] = maxDistancia;
  pi["mp"] = maxPontos;
  pi["m"] = moedas;
  pi["e"] = esmeraldas;
  pi["ta"] = transportesAdquiridos;
  pi["ca"] = conquistas;
  pi["v"] = kVersaoTexto;
  pi["nv"] = kVersaoNumero;
  pi["dr"] = dicasRecebidas;
  Json j = Json::object();
  j["pi"] = std::move(pi);
  j["tp"] = Json{{"c", transportePadrao ? transportePadrao->codigo : std::string()}};
  const Opcoes& o = opcoes ? *opcoes : Opcoes::GetOpcoes();
  j["op"] = Json{{"v", o.GetVibrar()}, {"a", o.GetAudio()},         {"i", std::string(NomeDoIdioma(o.GetIdioma()))},
                 {"d", o.GetDicas()},  {"m", o.GetModoEconomico()}, {"g", o.GetSocial()}};
  j["pp"] = Json{{"av", jogoAvaliado},    {"cp", coberturaPadrao}, {"rp", roupaPadrao},
                 {"va", visualAdquirido}, {"ig", pegouItemGratis}, {"vop", oculosPadrao}};
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PlayerInfo::Salvar(bool forcarSave, bool forcarSaveNuvem) {
  if (ocupado) {
    eng::Log::Warning("perfil ocupado; o salvamento foi ignorado");
    return;
  }
  eng::PlayerPrefs::SetString(kChave, GerarRegistro());
  if (forcarSave) eng::PlayerPrefs::Save();
  // There is no cloud copy in this build; forcarSaveNuvem has nothing to ask for.
  (void)forcarSaveNuvem;
}

void PlayerInfo::AtualizarPlacarSocial(PlacaresSociais tipo, int vl) {
  // The board this value would be submitted to; no leaderboard service is connected.
  (void)SocialHelper::GetCodigoPlacar(tipo);
  (void)vl;
}

}  // namespace game
