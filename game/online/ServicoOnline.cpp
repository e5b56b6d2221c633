/*
 * Keeps the player's profile, finished runs, boards, friends and gifts in step with the online
 * service. Requests go through Pedir, which adds the session token, counts those the player waits
 * for and signs in again when the session has ended; answers come back through Bombear, driven
 * each frame by a BombaOnline object. Configurar comes first, since Pedir drops everything until
 * then. A successful Sessao stores the token and AposEntrar then starts the cloud merge,
 * achievements, gifts, queued runs, ranks and friends. Runs wait in the preference store and leave
 * one at a time, oldest first.
 */
#include "game/online/ServicoOnline.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "game/online/ReceptorOnline.h"
#include "game/online/Sha256.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/Conquista.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/PushNotificationsHelper.h"
#include "game/progression/SistemaConquistas.h"
#include "game/progression/SocialHelper.h"

namespace game {

using Json = nlohmann::json;

namespace {

// Seconds between retries of runs the service could not take (offline, busy verifier).
constexpr double kIntervaloDeTentativas = 20.0;
// Runs kept while offline; the oldest is dropped beyond this (its replay stays on disk).
constexpr size_t kMaxNaFila = 50;

// Draws n characters from the 62 in kLetras; the range 0 to 61 leaves out the literal's closing
// null.
std::string Aleatorio(size_t n) {
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;  // the system's entropy source: the secret must not be guessable
  std::uniform_int_distribution<int> d(0, 61);
  std::string s(n, 'A');
  for (char& c : s) c = kLetras[d(rd)];
  return s;
}

// Turns each 3 bytes into 4 characters and pads the rest with '='. The single byte "A" (0x41)
// gives v = 0x410000, whose top two groups of six bits are both 16, so "QQ==". Bytes pass through
// uint8_t because a negative char would smear its sign over the neighbouring bits.
std::string Base64(const std::string& in) {
  static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
  }
  if (i + 1 == in.size()) {
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8;
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
  }
  return out;
}

// Parses without throwing: an empty, broken or non-object body becomes {}, so callers can use
// contains() and value() at once. value() still throws when a key is there with the wrong type,
// which Pedir catches.
Json Corpo(const RespostaHttp& r) {
  Json j = Json::parse(r.corpo, nullptr, false);
  return j.is_object() ? j : Json::object();
}

// A missing or unreadable queue counts as an empty one.
Json LerFila() {
  Json f = Json::parse(eng::PlayerPrefs::GetString(ServicoOnline::kChaveFila, "[]"), nullptr, false);
  return f.is_array() ? f : Json::array();
}

// Every change to the queue is written through here, so the stored copy and the cached length
// naFila stay equal.
void GravarFila(const Json& f, int& naFila) {
  eng::PlayerPrefs::SetString(ServicoOnline::kChaveFila, f.dump());
  eng::PlayerPrefs::Save();
  naFila = static_cast<int>(f.size());
}

// Hands the service's answers to the game once a frame, in every scene.
class BombaOnline : public eng::Behaviour {
 public:
  // The object must outlive scene changes, or answers would stop being delivered after the first
  // one.
  void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
  void Update() override { ServicoOnline::Get().Bombear(eng::Time::unscaledTime); }
};

}  // namespace

// The second static runs its initialiser once, on the first call, after s exists. LigarServico is
// called for its effect; the comma operator supplies the bool that the static needs.
ServicoOnline& ServicoOnline::Get() {
  static ServicoOnline s;
  // The profile sits below the service: it reaches the cloud copy and the sign-in state here.
  static const bool ligado =
      (SocialHelper::LigarServico(
           {[] { return Get().Trabalhando(); }, [] { return Get().Conectado(); }, [] { Get().EnviarNuvem(); }}),
       true);
  (void)ligado;
  return s;
}

// Natively an address is enough to count as confirmed. On the web configurado_ starts true so that
// the probe itself can pass through Pedir, and its answer then either confirms the service or
// switches it off.
void ServicoOnline::Configurar(const std::string& endereco, bool naWeb) {
  http_.SetEndereco(endereco);
  configurado_ = naWeb || !endereco.empty();
  confirmado_ = !naWeb && configurado_;
  if (!configurado_) return;
  eng::GameObject* g = eng::GameObject::Create("ServicoOnline");
  g->AddComponent<BombaOnline>();
  // A page served without the service (a plain web host) shows no online switch. The page's
  // online.json says whether the service is there (zandorinho-server answers it), so a plain
  // host is never asked for an API it does not have.
  if (naWeb)
    Pedir("GET", "online.json", "", false, [this](const RespostaHttp& r) {
      if (r.status != 200 || Corpo(r).value("service", false) != true)
        configurado_ = false;
      else
        confirmado_ = true;
    });
}

void ServicoOnline::Pedir(const std::string& metodo, const std::string& caminho, const std::string& corpo, bool visivel,
                          std::function<void(const RespostaHttp&)> pronto) {
  // With no service the callback never runs, so a caller that raises a flag before calling must
  // check configurado_ or the token first.
  if (!configurado_) return;
  if (visivel) ++visiveis_;
  http_.Enviar(metodo, caminho, corpo, token_,
               [this, visivel, caminho, pronto = std::move(pronto)](const RespostaHttp& r) {
                 if (visivel) --visiveis_;
                 // The token is cleared before Entrar, so other requests that come back with 401
                 // meanwhile start no second sign-in. entrando_ is still set when a sign-in's own
                 // answer passes here, which keeps a refused sign-in from repeating itself for
                 // ever.
                 if (r.status == 401 && !token_.empty() && !entrando_) {
                   // The session ended on the server (expired, signed out elsewhere): sign in again.
                   token_.clear();
                   Entrar(nomePedido_);
                 }
                 // An answer of the wrong shape is that request's failure, never the game's.
                 try {
                   if (pronto) pronto(r);
                 } catch (const nlohmann::json::exception& e) {
                   eng::Log::Warning("online: an answer to " + caminho + " did not make sense (" + e.what() + ")");
                 }
               });
}

// An empty name keeps the one asked for earlier, so a renewed session still asks for the same
// name.
void ServicoOnline::Entrar(const std::string& nome) {
  if (!nome.empty()) nomePedido_ = nome;
  Sessao("/api/v1/signin", "");
}

void ServicoOnline::Vincular(const std::string& codigo) { Sessao("/api/v1/link", codigo); }

// Without a session the wish is only noted in querCodigo_; Sessao calls this again once the token
// is there.
void ServicoOnline::PedirCodigoDeLigacao() {
  if (token_.empty()) {
    querCodigo_ = true;  // asked for once signed in
    return;
  }
  querCodigo_ = false;
  Pedir("POST", "/api/v1/me/link-code", "{}", true, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status == 201 && j.is_object()) {
      codigoLigacao_ = j.value("code", "");
      // Seconds left become whole minutes, held between 1 and 1440: 600 seconds show as 10, while
      // 45 seconds, or a local clock running ahead of the server's, show as 1.
      const long long validade = j.value("expires_at", 0LL) - static_cast<long long>(std::time(nullptr));
      minutosDoCodigo_ = static_cast<int>(std::clamp(validade / 60, 1LL, 24LL * 60));
    } else {
      resultado_ = Resultado::SEM_RESPOSTA;
    }
  });
}

std::pair<std::string, std::string> ServicoOnline::Identidade() {
  std::string dispositivo = eng::PlayerPrefs::GetString(kChaveDispositivo);
  std::string segredo = eng::PlayerPrefs::GetString(kChaveSegredo);
  // The two values are one identity, so if either is missing or too short both are made anew. A
  // new secret also changes the owner tag that DonoDoSegredo derives from it.
  if (dispositivo.size() < 16 || segredo.size() < 32) {
    dispositivo = Aleatorio(24);
    segredo = Aleatorio(48);
    eng::PlayerPrefs::SetString(kChaveDispositivo, dispositivo);
    eng::PlayerPrefs::SetString(kChaveSegredo, segredo);
    eng::PlayerPrefs::Save();
  }
  return {dispositivo, segredo};
}

// The leading text keeps this hash apart from other uses of the secret; changing it, or the
// length, changes the tag of the same device. The 32 hex digits kept are 128 bits.
std::string ServicoOnline::DonoDoSegredo(const std::string& segredo) {
  return Sha256Hex("zandorinho replay owner\n" + segredo).substr(0, 32);
}

// Twelve hex digits are 48 bits, so the seed is always below 2^48 and stoull cannot overflow. The
// line break between dono and sal keeps different pairs from joining into the same text.
uint64_t ServicoOnline::SeedDoDono(const std::string& dono, uint64_t sal) {
  return std::stoull(Sha256Hex("zandorinho run seed\n" + dono + "\n" + std::to_string(sal)).substr(0, 12), nullptr, 16);
}

std::string ServicoOnline::DonoDasCorridas() { return DonoDoSegredo(Identidade().second); }

// Shared by sign-in and linking: a code makes it a link, and only without one is the wanted name
// sent. While one attempt is under way further calls are ignored.
void ServicoOnline::Sessao(const std::string& caminho, const std::string& codigo) {
  if (!configurado_ || entrando_) return;
  const auto [dispositivo, segredo] = Identidade();
  Json corpo = {{"device_id", dispositivo}, {"secret", segredo}};
  if (!codigo.empty())
    corpo["code"] = codigo;
  else if (!nomePedido_.empty())
    corpo["name"] = nomePedido_;
  entrando_ = true;
  Pedir("POST", caminho, corpo.dump(), true, [this, ligando = !codigo.empty()](const RespostaHttp& r) {
    entrando_ = false;
    Json j = Corpo(r);
    // Status 0, 429 and 5xx say nothing about the code or the account, so the player is told that
    // no answer came rather than that the code was wrong.
    const bool semResposta = r.status == 0 || r.status == 429 || r.status >= 500;
    if ((r.status != 200 && r.status != 201) || !j.is_object() || !j.contains("token")) {
      eng::Log::Warning(std::string("online: ") + (ligando ? "linking" : "sign-in") + " failed (" +
                        std::to_string(r.status) + ")");
      if (ligando)
        resultado_ = semResposta ? Resultado::SEM_RESPOSTA : Resultado::CODIGO_ERRADO;
      else
        semResposta_ = semResposta;
      return;
    }
    semResposta_ = false;
    if (ligando) {
      resultado_ = Resultado::LIGADO;
      codigoLigacao_.clear();  // a code of the account this device left
      amigosCarregados_ = false;
      placares_.clear();
    }
    // Set before the requests below, because Pedir copies the token at the moment it is called.
    token_ = j.value("token", "");
    const Json conta = j.value("account", Json::object());
    nome_ = conta.is_object() ? conta.value("name", "") : "";
    codigoAmigo_ = conta.is_object() ? conta.value("friend_code", "") : "";
    // The account may answer with another name than the one asked for; a separate request then
    // changes it. After linking, the name of the account joined is left alone.
    if (!ligando && !nomePedido_.empty() && nomePedido_ != nome_) {
      Pedir("PUT", "/api/v1/me/name", Json{{"name", nomePedido_}}.dump(), true, [this](const RespostaHttp& r) {
        if (r.status == 200 || r.status == 204)
          nome_ = nomePedido_;
        else
          eng::Log::Warning("online: the name \"" + nomePedido_ + "\" was refused");
      });
    }
    if (ligando) eng::PlayerPrefs::SetString(kChaveRevisao, "0");  // another account's copy: take it whole
    eng::PlayerPrefs::SetString(kChaveNome, nome_);
    AposEntrar();
    if (querCodigo_) PedirCodigoDeLigacao();
  });
}

// These calls only start requests and none waits for another's answer: the achievement ids, for
// example, are read from the profile before the cloud record has been merged into it.
void ServicoOnline::AposEntrar() {
  BaixarNuvem();
  SincronizarConquistas();
  BuscarBrindes();
  EnviarFila();
  AtualizarRanks();
  PedirAmigos();
}

void ServicoOnline::Sair() {
  if (token_.empty()) return;
  // Sent before the token is cleared, since the request needs it to say which session ends. The
  // device's identity and the queued runs stay in the store, so a later Entrar uses the same
  // device id and sends those runs.
  Pedir("POST", "/api/v1/signout", "", false, nullptr);
  token_.clear();
  ranks_.clear();
  top_.clear();
  placares_.clear();
  amigos_.clear();
  amigosCarregados_ = false;
  codigoLigacao_.clear();
  resultado_ = Resultado::NENHUM;
}

void ServicoOnline::PedirAmigos() {
  if (token_.empty()) return;
  Pedir("GET", "/api/v1/friends", "", false, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    // On a failed or misshapen answer the friends already loaded stay as they are.
    if (r.status != 200 || !j.contains("friends") || !j["friends"].is_array()) return;
    amigos_.clear();
    for (const Json& a : j["friends"])
      if (a.is_object()) amigos_.push_back({a.value("name", ""), a.value("friend_code", "")});
    amigosCarregados_ = true;
  });
}

void ServicoOnline::AdicionarAmigo(const std::string& codigoDeAmigo) {
  if (token_.empty()) return;
  Pedir("POST", "/api/v1/friends", Json{{"friend_code", codigoDeAmigo}}.dump(), true, [this](const RespostaHttp& r) {
    if (r.status == 204 || r.status == 200) {
      resultado_ = Resultado::AMIGO_ADICIONADO;
      PedirAmigos();
      // The friends' boards held here lack the new friend. Dropping them makes GetPlacar return an
      // empty, not loaded board until it is asked for again.
      for (auto it = placares_.begin(); it != placares_.end();)
        it = it->first.find("#amigos") != std::string::npos ? placares_.erase(it) : std::next(it);
    } else {
      resultado_ =
          r.status == 0 || r.status == 429 || r.status >= 500 ? Resultado::SEM_RESPOSTA : Resultado::AMIGO_DESCONHECIDO;
    }
  });
}

// Merges the cloud record into the profile, then uploads the result, also when the cloud had no
// data yet.
void ServicoOnline::BaixarNuvem() {
  Pedir("GET", "/api/v1/cloud", "", true, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status != 200 || !j.is_object()) return;
    const long long revisao = j.value("revision", 0LL);
    if (j.contains("data") && j["data"].is_object()) {
      // The other device's record merged under the profile's rules: nothing is lowered.
      PlayerInfo& p = PlayerInfo::GetPlayerInfo();
      p.CarregarDadosExternos(j["data"].dump());
      p.Salvar(true, false);
    }
    // Stored before SubirNuvem, which reads it back as the base of the upload.
    eng::PlayerPrefs::SetString(kChaveRevisao, std::to_string(revisao));
    SubirNuvem(3);
  });
}

void ServicoOnline::EnviarNuvem() {
  if (!token_.empty()) SubirNuvem(3);
}

// Uploads the profile together with the revision it was built on. If the store says 5 and the
// service is at 7, the answer is 409 with the newer record; that is merged, 7 is stored and the
// upload repeated with base 7. tentativas counts the uploads left: starting from 3, a third
// conflict in a row ends it.
void ServicoOnline::SubirNuvem(int tentativas) {
  // Generated afresh on every attempt, so a retry carries what the conflict just merged in.
  Json dados = Json::parse(PlayerInfo::GetPlayerInfo().GerarRegistro(), nullptr, false);
  if (!dados.is_object()) return;
  const long long base = std::atoll(eng::PlayerPrefs::GetString(kChaveRevisao, "0").c_str());
  Json corpo = {{"base_revision", base}, {"data", dados}};
  Pedir("PUT", "/api/v1/cloud", corpo.dump(), true, [this, tentativas](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status == 200 && j.is_object()) {
      eng::PlayerPrefs::SetString(kChaveRevisao, std::to_string(j.value("revision", 0LL)));
      return;
    }
    if (r.status == 409 && j.is_object() && tentativas > 1) {
      // Another device saved in between: take its record in, then upload the union.
      if (j.contains("data") && j["data"].is_object()) {
        PlayerInfo& p = PlayerInfo::GetPlayerInfo();
        p.CarregarDadosExternos(j["data"].dump());
        p.Salvar(true, false);
      }
      eng::PlayerPrefs::SetString(kChaveRevisao, std::to_string(j.value("revision", 0LL)));
      SubirNuvem(tentativas - 1);
    }
  });
}

void ServicoOnline::SincronizarConquistas() {
  // The profile's achievements by their social ids; the answer holds those of every device.
  Json ids = Json::array();
  const PlayerInfo& p = PlayerInfo::GetPlayerInfo();
  if (const auto& xml = SistemaConquistas::CatalogoTexto())
    for (const Conquista& c : SistemaConquistas::LerCatalogo(*xml))
      if (!c.GetCodigoSocial().empty() && p.conquistas.find(c.codigo) != std::string::npos && ids.size() < 64)
        ids.push_back(c.GetCodigoSocial());
  // Sent even when ids is empty, because the answer can bring achievements earned on other
  // devices. An open menu takes the text; without one it goes straight to SistemaConquistas.
  Pedir("POST", "/api/v1/achievements", Json{{"ids", ids}}.dump(), false, [](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status != 200 || !j.contains("text") || !j["text"].is_string()) return;
    const std::string texto = j["text"];
    if (ReceptorOnline* m = ReceptorOnline::Atual())
      m->RecebeuAchievements(texto);
    else
      SistemaConquistas::SincronizarConquistas(texto);
    PlayerInfo::GetPlayerInfo().Salvar(true, false);
  });
}

void ServicoOnline::BuscarBrindes() {
  Pedir("GET", "/api/v1/gifts", "", false, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status != 200 || !j.contains("gifts") || !j["gifts"].is_array() || j["gifts"].empty() ||
        !j["gifts"][0].is_object())
      return;
    // Only the first gift is offered; after a claim is settled ReivindicarBrinde asks again and so
    // brings up the next.
    const Json& g = j["gifts"][0];
    const std::string tipo = g.value("kind", "");
    // The id goes into the claim's path as text, so a number such as 17 becomes "17" while a
    // string is taken without its quotes.
    brindeId_ = g.value("id", Json()).is_string() ? g["id"].get<std::string>() : g.value("id", Json()).dump();
    PushNotificationsHelper::tipoDeBrinde = tipo == "ESMERALDAS" ? TipoDeBrinde::ESMERALDAS
                                            : tipo == "MOEDAS"   ? TipoDeBrinde::MOEDAS
                                                                 : TipoDeBrinde::TRANSPORTE;
    PushNotificationsHelper::quantidade = g.value("amount", 0);
    PushNotificationsHelper::mensagem = g.value("message", "");
    PushNotificationsHelper::temBrinde = true;
  });
}

void ServicoOnline::ReivindicarBrinde(std::function<void()> creditar) {
  if (brindeId_.empty() || token_.empty()) return;
  const std::string id = brindeId_;
  Pedir("POST", "/api/v1/gifts/" + id + "/claim", "{}", true,
        [this, id, creditar = std::move(creditar)](const RespostaHttp& r) {
          // brindeId_ is kept here, so the same gift can be claimed again by a later call.
          if (r.status == 0 || r.status >= 500 || r.status == 429) return;  // try again later
          // Granted (200) it is credited now; refused (claimed from another device, gone) it
          // is dropped: either way this device never asks for it again.
          brindeId_.clear();
          // Credited before ResetarBrinde, while the helper still has this gift's details.
          if (r.status == 200 && creditar) creditar();
          PushNotificationsHelper::ResetarBrinde();
          BuscarBrindes();
        });
}

// Works signed out too: the run is stored first and EnviarFila then returns at once if there is no
// token. The replay is binary and JSON holds text, hence Base64.
void ServicoOnline::EnfileirarCorrida(int pontos, int distancia, bool diaria, const std::string& replay) {
  Json f = LerFila();
  f.push_back({{"score", pontos}, {"distance", distancia}, {"daily", diaria}, {"replay", Base64(replay)}});
  while (f.size() > kMaxNaFila) f.erase(f.begin());
  GravarFila(f, naFila_);
  EnviarFila();
}

int ServicoOnline::NaFila() const {
  // -1 means not read yet; after this GravarFila keeps the number current, so the store is parsed
  // for it at most once.
  if (naFila_ < 0) naFila_ = static_cast<int>(LerFila().size());
  return naFila_;
}

// Sends the oldest run and, once it is settled, calls itself for the next until the queue is
// empty. enviandoFila_ keeps a single run in flight, so a new run or a sign-in in the meantime
// cannot send the same one twice.
void ServicoOnline::EnviarFila() {
  if (token_.empty() || enviandoFila_) return;
  Json f = LerFila();
  if (f.empty()) return;
  enviandoFila_ = true;
  const Json& c = f[0];
  Json corpo = {
      {"score", c.value("score", 0)}, {"distance", c.value("distance", 0)}, {"replay", c.value("replay", "")}};
  if (c.value("daily", false)) corpo["daily"] = true;
  // Kept to recognise the run when its answer arrives, as its place in the queue may have changed
  // by then.
  const std::string replay = c.value("replay", "");
  Pedir("POST", "/api/v1/runs", corpo.dump(), false, [this, replay](const RespostaHttp& r) {
    enviandoFila_ = false;
    // A 401 counts as temporary: Pedir has already begun a new sign-in, and AposEntrar sends the
    // queue again without waiting for the retry time.
    const bool tentarDepois = r.status == 0 || r.status == 401 || r.status == 429 || r.status >= 500;
    if (tentarDepois) {
      proximaTentativa_ = eng::Time::unscaledTime + kIntervaloDeTentativas;
      return;
    }
    if (r.status != 201)
      eng::Log::Warning("online: the service did not rank a run (" + std::to_string(r.status) + " " +
                        Corpo(r).value("error", std::string()) + ")");
    // Taken, or refused for good (a duplicate, a replay that does not reach its score): out.
    Json f = LerFila();
    // The queue was read again because runs may have been added since. If it was full, the run
    // just sent may have been pushed out already; comparing replays keeps a different one from
    // being erased in its place.
    if (!f.empty() && f[0].value("replay", "") == replay) f.erase(f.begin());
    GravarFila(f, naFila_);
    if (r.status == 201) AtualizarRanks();
    EnviarFila();
  });
}

void ServicoOnline::AtualizarRanks() {
  Pedir("GET", "/api/v1/ranks", "", false, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status != 200 || !j.contains("ranks") || !j["ranks"].is_object()) return;
    ranks_.clear();
    for (const char* b : kPlacares) {
      const Json e = j["ranks"].value(b, Json());
      // A board without a whole-number rank is stored as nullopt, meaning that the player is not
      // ranked there.
      if (e.is_object() && e.contains("rank") && e["rank"].is_number_integer()) {
        ranks_[b] = e["rank"].get<int>();
        // The service's values merged into the profile (never lowering it).
        if (std::string_view(b) != "daily" && e.contains("value") && e["value"].is_number()) {
          // The profile's side takes an int, so larger values are capped: 3000000000 becomes
          // 2147483647.
          const int v = static_cast<int>(std::min<long long>(e["value"].get<long long>(), INT32_MAX));
          if (ReceptorOnline* m = ReceptorOnline::Atual()) m->RecebeuLeaderboard(b, v);
        }
      } else {
        ranks_[b] = std::nullopt;
      }
    }
  });
  Pedir("GET", "/api/v1/boards/best_score?view=top&limit=10", "", false, [this](const RespostaHttp& r) {
    Json j = Corpo(r);
    if (r.status != 200 || !j.contains("entries") || !j["entries"].is_array()) return;
    top_.clear();
    for (const Json& e : j["entries"])
      if (e.is_object())
        top_.push_back({e.value("rank", 0), e.value("name", ""), e.value("value", 0LL), e.value("verified", false),
                        e.value("me", false)});
  });
}

void ServicoOnline::PedirPlacar(const std::string& placar, bool amigos) {
  // The std::string is needed: a bare literal would rather convert to bool than to std::string, so
  // this method would call itself without end.
  PedirPlacar(placar, std::string(amigos ? "friends" : "around"));
}

void ServicoOnline::PedirPlacar(const std::string& placar, const std::string& vista) {
  if (token_.empty()) return;
  // "around" and "top" share the plain name, so when the leaders stand in for a player not yet
  // ranked they appear in the board that GetPlacar returns. Friends get their own entry, such as
  // "best_score#amigos".
  const std::string chave = vista == "friends" ? placar + "#amigos" : placar;
  Placar& p = placares_[chave];
  p.falhou = false;
  const std::string caminho = "/api/v1/boards/" + placar + "?view=" + vista + (vista == "top" ? "&limit=10" : "");
  Pedir("GET", caminho, "", false, [this, placar, chave, vista](const RespostaHttp& r) {
    // Looked up again by key, not captured by reference: signing out or linking may have cleared
    // placares_ since the request.
    Placar& p = placares_[chave];
    Json j = Corpo(r);
    if (r.status != 200 || !j.contains("entries") || !j["entries"].is_array()) {
      p.falhou = true;
      return;
    }
    p.linhas.clear();
    for (const Json& e : j["entries"])
      if (e.is_object())
        p.linhas.push_back({e.value("rank", 0), e.value("name", ""), e.value("value", 0LL), e.value("verified", false),
                            e.value("me", false)});
    p.meuRank.reset();
    if (j.contains("me") && j["me"].is_object()) {
      p.meuRank = j["me"].value("rank", 0);
      p.meuValor = j["me"].value("value", 0LL);
    } else if (vista == "around") {
      // Not on this board yet: the leaders are worth seeing meanwhile.
      PedirPlacar(placar, std::string("top"));
      // carregado waits for the second answer. That one was asked with "top", so a missing "me"
      // does not lead here again.
      return;
    }
    p.carregado = true;
  });
}

void ServicoOnline::Bombear(double agora) {
  http_.Bombear();
  // Zero means that no retry is due. After a failure at 100 seconds the time is set to 120, and
  // the first frame at or past it clears the time and sends once.
  if (!token_.empty() && !enviandoFila_ && agora >= proximaTentativa_ && proximaTentativa_ > 0) {
    proximaTentativa_ = 0;
    EnviarFila();
  }
}

void ServicoOnline::Encerrar() { http_.Parar(/*terminarAtual=*/true); }

std::string ServicoOnline::RelatorioJson() const {
  // The ordered type keeps the keys in the order written here. Values that are empty or unknown
  // are given as null, so each key is always present.
  nlohmann::ordered_json j;
  j["signed_in"] = !token_.empty();
  j["name"] = nome_.empty() ? Json() : Json(nome_);
  j["queued"] = NaFila();
  j["friend_code"] = codigoAmigo_.empty() ? Json() : Json(codigoAmigo_);
  j["link_code"] = codigoLigacao_.empty() ? Json() : Json(codigoLigacao_);
  Json amigos = Json::array();
  for (const Amigo& a : amigos_) amigos.push_back(a.nome);
  j["friends"] = amigos;
  // What the account page last told the player about a code they entered.
  static const char* const kResultados[] = {nullptr,        "linked",         "wrong_code",
                                            "friend_added", "unknown_friend", "no_answer"};
  // The enum value is the index, so kResultados must follow the order of Resultado; NENHUM maps to
  // nullptr and is reported as null.
  const char* r = kResultados[static_cast<int>(resultado_)];
  j["notice"] = r ? Json(r) : Json();
  nlohmann::ordered_json ranks = nlohmann::ordered_json::object();
  for (const char* b : kPlacares) {
    auto it = ranks_.find(b);
    // Null covers both a board without a rank and one whose ranks have not arrived yet.
    ranks[b] = it != ranks_.end() && it->second ? Json(*it->second) : Json();
  }
  j["ranks"] = ranks;
  Json top = Json::array();
  for (const Linha& l : top_) top.push_back({{"name", l.nome}, {"score", l.valor}, {"verified", l.verificado}});
  j["top"] = top;
  return j.dump();
}

}  // namespace game
