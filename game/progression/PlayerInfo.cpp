#include "game/progression/PlayerInfo.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "game/localization/Textos.h"
#include "game/progression/Conforto.h"
#include "game/progression/IdiomaHelper.h"
#include "game/progression/SocialHelper.h"

namespace game {

using Json = nlohmann::ordered_json;
using JsonLido = nlohmann::json;  // records as read: member order does not matter

namespace {

constexpr const char* kCoberturaInicial = "c000";
constexpr const char* kRoupaInicial = "r000";
constexpr const char* kOculosInicial = "oc000";

std::unique_ptr<PlayerInfo>& Unico() {
  static std::unique_ptr<PlayerInfo> p;
  return p;
}

const JsonLido* Membro(const JsonLido& o, const char* nome) {
  auto it = o.find(nome);
  if (it == o.end()) {
    eng::Log::Info(std::string("registro do perfil sem \"") + nome + "\"");
    return nullptr;
  }
  return &*it;
}

// Reads the members of a record and remembers whether one was there but could not be taken
// as it stands (wrong type, or a number beyond int), so the original can be kept aside.
struct Leitor {
  bool perdeu = false;

  // Numbers are read as doubles and truncated toward zero; out-of-range values are held at
  // the ends of int instead of wrapping.
  std::optional<int> Numero(const JsonLido& o, const char* nome) {
    const JsonLido* v = Membro(o, nome);
    if (!v) return std::nullopt;
    if (!v->is_number()) return Perdeu();
    double d = v->get<double>();
    if (!std::isfinite(d)) return Perdeu();
    d = std::trunc(d);
    if (d > static_cast<double>(std::numeric_limits<int>::max())) {
      perdeu = true;
      return std::numeric_limits<int>::max();
    }
    if (d < static_cast<double>(std::numeric_limits<int>::min())) {
      perdeu = true;
      return std::numeric_limits<int>::min();
    }
    return static_cast<int>(d);
  }
  std::optional<std::string> Texto(const JsonLido& o, const char* nome) {
    const JsonLido* v = Membro(o, nome);
    if (!v) return std::nullopt;
    if (!v->is_string()) return Perdeu();
    return v->get<std::string>();
  }
  std::optional<bool> Booleano(const JsonLido& o, const char* nome) {
    const JsonLido* v = Membro(o, nome);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) return Perdeu();
    return v->get<bool>();
  }
  const JsonLido* Objeto(const JsonLido& o, const char* nome) {
    auto it = o.find(nome);
    if (it == o.end()) return nullptr;
    if (!it->is_object()) perdeu = true;
    return it->is_object() ? &*it : nullptr;
  }

 private:
  std::nullopt_t Perdeu() {
    perdeu = true;
    return std::nullopt;
  }
};

const JsonLido* Objeto(const JsonLido& o, const char* nome) {
  auto it = o.find(nome);
  return it != o.end() && it->is_object() ? &*it : nullptr;
}

// a + b held at the ends of int: totals and wallets stop at the limit instead of wrapping.
int Somar(int a, long long b) {
  const long long r = static_cast<long long>(a) + b;
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

// A save record: a JSON object holding a "pi" object. Anything else is none.
// Counts members and array items without building anything, and stops at the cap.
struct ContadorDeMembros : nlohmann::json_sax<nlohmann::json> {
  int membros = 0;
  bool Mais() { return ++membros <= PlayerInfo::kMaxMembrosDoRegistro; }
  bool null() override { return Mais(); }
  bool boolean(bool) override { return Mais(); }
  bool number_integer(number_integer_t) override { return Mais(); }
  bool number_unsigned(number_unsigned_t) override { return Mais(); }
  bool number_float(number_float_t, const string_t&) override { return Mais(); }
  bool string(string_t&) override { return Mais(); }
  bool binary(binary_t&) override { return Mais(); }
  bool start_object(std::size_t) override { return Mais(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return Mais(); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

std::optional<JsonLido> LerJson(std::string_view texto) {
  if (texto.size() > PlayerInfo::kMaxBytesDoRegistro) {
    eng::Log::Warning("registro do perfil grande demais (" + std::to_string(texto.size()) + " bytes)");
    return std::nullopt;
  }
  ContadorDeMembros contador;
  if (!JsonLido::sax_parse(texto.begin(), texto.end(), &contador)) {
    if (contador.membros > PlayerInfo::kMaxMembrosDoRegistro)
      eng::Log::Warning("registro do perfil com membros demais");
    return std::nullopt;
  }
  // Read with the sorted object: the order-keeping one is quadratic in the member count.
  JsonLido j = JsonLido::parse(texto.begin(), texto.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !Objeto(j, "pi")) return std::nullopt;
  return j;
}

// The record's members, in the order they are written: the section and key, the field, and
// what a merge with a record from outside does with it. Load, merge and save all walk this.
enum class Mescla {
  kMaior,             // the larger number
  kMaisLongo,         // the longer list of codes
  kDeForaSePresente,  // the outside value when it has one
  kDeForaSeNaoVazio,  // the outside code when it is not empty
  kDeForaEPossuido,   // as above, and the code becomes owned (glasses from outside)
  kPossuidos,         // the owned parts: the outside list when not shorter; what is worn stays owned
  kFixo,              // the build's version: written, never read
};

struct MembroDoRegistro {
  const char* secao;
  const char* chave;
  int PlayerInfo::*numero = nullptr;
  std::string PlayerInfo::*texto = nullptr;
  bool PlayerInfo::*booleano = nullptr;
  Mescla mescla = Mescla::kFixo;
};

using P = PlayerInfo;
const MembroDoRegistro kRegistro[] = {
    {"pi", "lt", &P::latifasTotais, nullptr, nullptr, Mescla::kMaior},
    {"pi", "et", &P::esmeraldasTotais, nullptr, nullptr, Mescla::kMaior},
    {"pi", "mt", &P::moedasTotais, nullptr, nullptr, Mescla::kMaior},
    {"pi", "pt", &P::pontosTotais, nullptr, nullptr, Mescla::kMaior},
    {"pi", "dt", &P::distanciaTotal, nullptr, nullptr, Mescla::kMaior},
    {"pi", "mm", &P::maxMoedas, nullptr, nullptr, Mescla::kMaior},
    {"pi", "ml", &P::maxLatifas, nullptr, nullptr, Mescla::kMaior},
    {"pi", "me", &P::maxEsmeraldas, nullptr, nullptr, Mescla::kMaior},
    {"pi", "md", &P::maxDistancia, nullptr, nullptr, Mescla::kMaior},
    {"pi", "mp", &P::maxPontos, nullptr, nullptr, Mescla::kMaior},
    {"pi", "m", &P::moedas, nullptr, nullptr, Mescla::kMaior},
    {"pi", "e", &P::esmeraldas, nullptr, nullptr, Mescla::kMaior},
    {"pi", "ta", nullptr, &P::transportesAdquiridos, nullptr, Mescla::kMaisLongo},
    {"pi", "ca", nullptr, &P::conquistas, nullptr, Mescla::kMaisLongo},
    {"pi", "v", nullptr, nullptr, nullptr, Mescla::kFixo},
    {"pi", "nv", nullptr, nullptr, nullptr, Mescla::kFixo},
    {"pi", "dr", nullptr, &P::dicasRecebidas, nullptr, Mescla::kMaisLongo},
    {"pp", "av", nullptr, nullptr, &P::jogoAvaliado, Mescla::kDeForaSePresente},
    {"pp", "cp", nullptr, &P::coberturaPadrao, nullptr, Mescla::kDeForaSeNaoVazio},
    {"pp", "rp", nullptr, &P::roupaPadrao, nullptr, Mescla::kDeForaSeNaoVazio},
    {"pp", "va", nullptr, &P::visualAdquirido, nullptr, Mescla::kPossuidos},
    {"pp", "ig", nullptr, nullptr, &P::pegouItemGratis, Mescla::kDeForaSePresente},
    {"pp", "vop", nullptr, &P::oculosPadrao, nullptr, Mescla::kDeForaEPossuido},
};

bool DaSecao(const MembroDoRegistro& m, const char* secao) { return std::string_view(m.secao) == secao; }

}  // namespace

bool PlayerInfo::ContemCodigoVisual(std::string_view lista, std::string_view cod) {
  if (cod.empty()) return false;
  // Codes are lower-case letters followed by digits ("c012", "oc012", "r000"); a code only
  // matches where a code starts, and only all of it.
  size_t i = 0;
  while (i < lista.size()) {
    size_t j = i;
    while (j < lista.size() && std::isalpha(static_cast<unsigned char>(lista[j]))) ++j;
    size_t k = j;
    while (k < lista.size() && std::isdigit(static_cast<unsigned char>(lista[k]))) ++k;
    if (k == i) {  // neither letters nor digits: not part of any code
      ++i;
      continue;
    }
    if (lista.substr(i, k - i) == cod) return true;
    i = k;
  }
  return false;
}

PlayerInfo& PlayerInfo::GetPlayerInfo() {
  if (!Unico()) {
    Unico() = std::make_unique<PlayerInfo>();
    instancia_ = Unico().get();
    instancia_->Carregar(eng::PlayerPrefs::GetString(kChave, ""));
    Conforto::Carregar();
  }
  return *Unico();
}

bool PlayerInfo::Existe() { return Unico() != nullptr; }

void PlayerInfo::Descartar() {
  Unico().reset();
  instancia_ = nullptr;
  Opcoes::Descartar();
  Conforto::Descartar();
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
    std::optional<JsonLido> j = LerJson(texto);
    bool legivel = j.has_value();
    if (legivel) {
      Leitor l;
      const JsonLido& pi = *Objeto(*j, "pi");
      const JsonLido* pp = l.Objeto(*j, "pp");
      for (const MembroDoRegistro& m : kRegistro) {
        const JsonLido* o = DaSecao(m, "pi") ? &pi : pp;
        if (!o || m.mescla == Mescla::kFixo) continue;
        if (m.numero) this->*m.numero = l.Numero(*o, m.chave).value_or(0);
        if (m.texto) this->*m.texto = l.Texto(*o, m.chave).value_or("");
        if (m.booleano) this->*m.booleano = l.Booleano(*o, m.chave).value_or(false);
      }
      if (const JsonLido* tp = l.Objeto(*j, "tp")) UsarTransporteGuardado(l.Texto(*tp, "c").value_or(""));
      if (const JsonLido* op = l.Objeto(*j, "op")) {
        // Early versions wrote English in Portuguese.
        std::string nome = l.Texto(*op, "i").value_or("");
        std::optional<Idioma> idioma = nome == "INGLES" ? Idioma::ENGLISH : IdiomaPeloNome(nome);
        if (!idioma) {
          // Keep the player's other settings; the language then follows the device as for a new player.
          eng::Log::Warning("idioma desconhecido no perfil: \"" + nome + "\"");
          legivel = false;
        }
        opcoes = std::make_shared<Opcoes>(l.Booleano(*op, "v").value_or(false), l.Booleano(*op, "a").value_or(false),
                                          idioma.value_or(Idioma::ENGLISH), l.Booleano(*op, "d").value_or(false),
                                          l.Booleano(*op, "m").value_or(false), l.Booleano(*op, "g").value_or(false));
        Opcoes::SetOpcoes(opcoes);
        temOpcoes = idioma.has_value();
      }
      if (l.perdeu) {
        eng::Log::Warning("registro do perfil com membros de tipo errado; o original foi guardado");
        legivel = false;
      }
    } else {
      eng::Log::Warning("registro do perfil ilegivel; comecando um perfil novo");
      esmeraldas = kEsmeraldasIniciais;
    }
    // Whatever could not be read is kept as it was, so a later version or support can recover it.
    if (!legivel) GuardarIlegivel(texto);
    ocupado = false;
  } else {
    esmeraldas = kEsmeraldasIniciais;
  }
  PreencherPadroes(temOpcoes);
}

void PlayerInfo::GuardarIlegivel(std::string_view texto) {
  // An earlier unreadable record is never overwritten by a later one: they are numbered on.
  for (int i = 1;; ++i) {
    const std::string chave = i == 1 ? std::string(kChaveBackup) : kChaveBackup + ("_" + std::to_string(i));
    if (!eng::PlayerPrefs::HasKey(chave)) {
      eng::PlayerPrefs::SetString(chave, texto);
      return;
    }
    if (eng::PlayerPrefs::GetString(chave) == texto) return;
  }
}

void PlayerInfo::UsarTransporteGuardado(const std::string& codigo) {
  transportePadrao = Transporte::GetTransportePorCodigo(codigo);
  // A code the catalog cannot resolve now (a missing catalog, a ride of a later version)
  // stays the saved choice; the run goes on foot meanwhile.
  codigoNaoResolvido_ = transportePadrao || codigo.empty() ? std::string() : codigo;
  if (!codigoNaoResolvido_.empty())
    eng::Log::Warning("transporte \"" + codigo + "\" fora do catalogo; guardado como escolhido, a pe por enquanto");
}

void PlayerInfo::PreencherPadroes(bool temOpcoes) {
  GetTransportePadrao();
  if (!opcoes) opcoes = Opcoes::GetOpcoesCompartilhadas();
  if (!temOpcoes) {
    // The device's language, applied on the helper's first active frame.
    IdiomaHelper::RegistrarModelo();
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
  std::optional<JsonLido> j = LerJson(texto);
  if (!j) {
    eng::Log::Warning("dados externos nao sao um registro de perfil; nada foi mesclado");
    return false;
  }
  ocupado = true;
  // A member the external record lacks (or holds with the wrong type) keeps the local value.
  Leitor l;
  const JsonLido& pi = *Objeto(*j, "pi");
  const JsonLido* pp = Objeto(*j, "pp");
  // The owned parts first: what is worn now is still owned when the worn codes change below.
  for (const MembroDoRegistro& m : kRegistro) {
    if (m.mescla != Mescla::kPossuidos || !pp) continue;
    if (auto va = l.Texto(*pp, m.chave); va && va->size() >= (this->*m.texto).size()) this->*m.texto = *va;
    // What is worn now stays owned (also when the record keeps it worn by not naming another
    // code); the glasses from outside become owned.
    for (const std::string* vestido : {&coberturaPadrao, &roupaPadrao, &oculosPadrao})
      if (!ContemCodigoVisual(visualAdquirido, *vestido)) visualAdquirido += *vestido;
  }
  for (const MembroDoRegistro& m : kRegistro) {
    const JsonLido* o = DaSecao(m, "pi") ? &pi : pp;
    if (!o) continue;
    switch (m.mescla) {
      case Mescla::kMaior: {
        int& local = this->*m.numero;
        local = std::max(local, l.Numero(*o, m.chave).value_or(local));
        break;
      }
      case Mescla::kMaisLongo: {
        std::string& local = this->*m.texto;
        std::optional<std::string> ext = l.Texto(*o, m.chave);
        if (ext && ext->size() > local.size()) local = std::move(*ext);
        break;
      }
      case Mescla::kDeForaSePresente:
        if (auto v = l.Booleano(*o, m.chave)) this->*m.booleano = *v;
        break;
      case Mescla::kDeForaSeNaoVazio:
      case Mescla::kDeForaEPossuido:
        if (auto v = l.Texto(*o, m.chave); v && !v->empty()) {
          this->*m.texto = *v;
          if (m.mescla == Mescla::kDeForaEPossuido && !ContemCodigoVisual(visualAdquirido, *v)) visualAdquirido += *v;
        }
        break;
      case Mescla::kPossuidos:
      case Mescla::kFixo:
        break;
    }
  }
  if (const JsonLido* tp = Objeto(*j, "tp"))
    if (auto c = l.Texto(*tp, "c")) UsarTransporteGuardado(*c);
  ocupado = false;
  if (statusRef_ && recarregarStatus_) recarregarStatus_();
  if (visualRef_ && recarregarVisual_) recarregarVisual_();
  return true;
}

void PlayerInfo::CalcularTotais() {
  latifasTotais = Somar(latifasTotais, latifas);
  esmeraldasTotais = Somar(esmeraldasTotais, esmeraldasColetadas);
  moedasTotais = Somar(moedasTotais, moedasColetadas);
  pontosTotais = Somar(pontosTotais, pontos);
  AtualizarPlacarSocial(PlacaresSociais::PONTUACAO_TOTAL, pontosTotais);
  distanciaTotal = Somar(distanciaTotal, distancia);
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
  // Latifas saved in one run are a record like the others, so the score screen can say so.
  recorde = latifas > maxLatifas;
  if (recorde) maxLatifas = latifas;
  linha(NomePlacar::LATIFAS) = Placar(latifas, recorde);
  return linhas;
}

std::string PlayerInfo::GerarRegistro() const {
  // Built member by member, so codes can never break the record's syntax.
  Json pi = Json::object();
  Json pp = Json::object();
  for (const MembroDoRegistro& m : kRegistro) {
    Json& o = DaSecao(m, "pi") ? pi : pp;
    if (m.numero)
      o[m.chave] = this->*m.numero;
    else if (m.texto)
      o[m.chave] = this->*m.texto;
    else if (m.booleano)
      o[m.chave] = this->*m.booleano;
    else if (std::string_view(m.chave) == "v")
      o[m.chave] = kVersaoTexto;
    else
      o[m.chave] = kVersaoNumero;
  }
  Json j = Json::object();
  j["pi"] = std::move(pi);
  const std::string codigo =
      transportePadrao && !transportePadrao->codigo.empty() ? transportePadrao->codigo : codigoNaoResolvido_;
  j["tp"] = Json{{"c", codigo}};
  const Opcoes& o = opcoes ? *opcoes : Opcoes::GetOpcoes();
  j["op"] = Json{{"v", o.GetVibrar()}, {"a", o.GetAudio()},         {"i", std::string(NomeDoIdioma(o.GetIdioma()))},
                 {"d", o.GetDicas()},  {"m", o.GetModoEconomico()}, {"g", o.GetSocial()}};
  j["pp"] = std::move(pp);
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PlayerInfo::Salvar(bool forcarSave, bool forcarSaveNuvem) {
  if (ocupado) {
    eng::Log::Warning("perfil ocupado; o salvamento foi ignorado");
    return;
  }
  eng::PlayerPrefs::SetString(kChave, GerarRegistro());
  Conforto::Salvar();
  if (forcarSave) eng::PlayerPrefs::Save();
  // The cloud copy follows when signed in; offline, the next sign-in merges and uploads it.
  if (forcarSaveNuvem) SocialHelper::EnviarNuvem();
}

void PlayerInfo::AtualizarPlacarSocial(PlacaresSociais tipo, int vl) {
  // Nothing is sent from here: a value counts only through its run's replay, queued when the
  // run ends (ServicoOnline::EnfileirarCorrida) and re-run by the service before it ranks.
  (void)SocialHelper::GetCodigoPlacar(tipo);
  (void)vl;
}

}  // namespace game

namespace game {

void PlayerInfo::AddEsmeraldas(int qtd) { esmeraldas = Somar(esmeraldas, qtd); }
void PlayerInfo::AddMoedas(int qtd) { moedas = Somar(moedas, qtd); }
void PlayerInfo::RemoveMoedas(int qtd) { moedas = Somar(moedas, -static_cast<long long>(qtd)); }
void PlayerInfo::RemoveEsmeraldas(int qtd) { esmeraldas = Somar(esmeraldas, -static_cast<long long>(qtd)); }

}  // namespace game
