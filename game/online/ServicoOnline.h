#pragma once
// The game's side of zandorinho-server: anonymous sign-in from a secret made once per device,
// the five leaderboards, the cloud copy of the save record, achievements and gifts. Every
// request runs beside the frame (ClienteHttp); finished runs wait in a queue kept in the
// preference store (outside the save record) until the service has verified them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/online/ClienteHttp.h"

namespace game {

class ServicoOnline {
 public:
  struct Linha {
    int rank = 0;
    std::string nome;
    long long valor = 0;
    bool verificado = false;
    bool eu = false;
  };
  struct Placar {
    std::vector<Linha> linhas;  // the player and the ten around, or the top
    std::optional<int> meuRank;
    long long meuValor = 0;
    bool carregado = false;
    bool falhou = false;
  };
  // The service's board names, in the order of the leaderboard screen's tabs.
  static constexpr const char* kPlacares[5] = {"best_score", "best_distance", "total_score", "total_distance", "daily"};

  static ServicoOnline& Get();

  // `endereco` "http://127.0.0.1:8080" natively, "" for the web page's own origin.
  void Configurar(const std::string& endereco, bool naWeb);
  bool Configurado() const { return configurado_; }
  // The service is known to be there (natively: an address was given; on the web: the page's
  // origin answered): only then are runs recorded for it, with the device's owner tag.
  bool Confirmado() const { return configurado_ && confirmado_; }
  // Signs in now (the options' switch, --sign-in); a non-empty name is set on the account.
  void Entrar(const std::string& nome = "");
  void Sair();
  // Moves this device onto the account that showed `codigo` (its profile merges in).
  void Vincular(const std::string& codigo);
  // Asks for a code that links a second device to this account (CodigoDeLigacao once answered).
  void PedirCodigoDeLigacao();
  const std::string& CodigoDeLigacao() const { return codigoLigacao_; }
  bool Conectado() const { return !token_.empty(); }
  const std::string& Nome() const { return nome_; }
  // A request the player waits for (sign-in, the cloud copy, a gift claim) is under way.
  bool Trabalhando() const { return visiveis_ > 0; }

  // The tag written into every replay recorded on this device: a one-way hash of the device's
  // secret, so the service ranks the replay only for the account this device belongs to (it
  // computes the same tag from the secret at sign-in). Makes the device's identity if missing.
  std::string DonoDasCorridas();
  static std::string DonoDoSegredo(const std::string& segredo);
  // The seed of a run recorded with owner tag `dono` and `sal` (48 bits; the service checks it).
  static uint64_t SeedDoDono(const std::string& dono, uint64_t sal);

  // A finished run, with its replay file, to be verified and ranked by the service.
  void EnfileirarCorrida(int pontos, int distancia, bool diaria, const std::string& replay);
  int NaFila() const;
  // Uploads the save record (Salvar(…, true)).
  void EnviarNuvem();
  // Claims the pending gift; `creditar` runs only when the service grants it, once.
  void ReivindicarBrinde(std::function<void()> creditar);
  bool TemBrindeOnline() const { return !brindeId_.empty(); }
  // Asks for a board around the player, or the player among friends (the leaderboard screen).
  void PedirPlacar(const std::string& placar, bool amigos = false);
  const Placar& GetPlacar(const std::string& placar, bool amigos = false) {
    return placares_[amigos ? placar + "#amigos" : placar];
  }

  // The account screen: the friend code others add, the friends, and what the service last
  // answered to a code the player entered.
  enum class Resultado { NENHUM, LIGADO, CODIGO_ERRADO, AMIGO_ADICIONADO, AMIGO_DESCONHECIDO, SEM_RESPOSTA };
  struct Amigo {
    std::string nome, codigo;
  };
  const std::string& CodigoDeAmigo() const { return codigoAmigo_; }
  int MinutosDoCodigo() const { return minutosDoCodigo_; }
  void PedirAmigos();
  const std::vector<Amigo>& Amigos() const { return amigos_; }
  bool AmigosCarregados() const { return amigosCarregados_; }
  void AdicionarAmigo(const std::string& codigoDeAmigo);
  Resultado UltimoResultado() const { return resultado_; }
  void LimparResultado() { resultado_ = Resultado::NENHUM; }
  // The last sign-in got no answer (offline, the service down): the screens offer to retry.
  bool SemResposta() const { return semResposta_; }
  const std::map<std::string, std::optional<int>>& Ranks() const { return ranks_; }
  const std::vector<Linha>& Top() const { return top_; }

  // Once a frame: answers are handed on, the queue is retried now and then.
  void Bombear(double agora);
  // Ends the worker (quitting).
  void Encerrar();
  // The report's "online" object.
  std::string RelatorioJson() const;

  static constexpr const char* kChaveDispositivo = "online_dispositivo";
  static constexpr const char* kChaveSegredo = "online_segredo";
  static constexpr const char* kChaveFila = "online_fila";
  static constexpr const char* kChaveRevisao = "online_revisao";
  static constexpr const char* kChaveNome = "online_nome";

 private:
  void Pedir(const std::string& metodo, const std::string& caminho, const std::string& corpo, bool visivel,
             std::function<void(const RespostaHttp&)> pronto);
  void AposEntrar();
  void PedirPlacar(const std::string& placar, const std::string& vista);
  void Sessao(const std::string& caminho, const std::string& codigo);
  // The device id and secret from the preference store, made (and saved) on first use.
  std::pair<std::string, std::string> Identidade();
  bool querCodigo_ = false;
  std::string codigoLigacao_;
  void BaixarNuvem();
  void SubirNuvem(int tentativas);
  void SincronizarConquistas();
  void BuscarBrindes();
  void EnviarFila();
  void AtualizarRanks();

  ClienteHttp http_;
  bool configurado_ = false;
  bool confirmado_ = false;
  std::string token_, nome_, codigoAmigo_;
  std::string nomePedido_;
  int visiveis_ = 0;
  bool enviandoFila_ = false;
  bool entrando_ = false;
  double proximaTentativa_ = 0.0;
  std::string brindeId_;
  mutable int naFila_ = -1;  // the queue's length, read from the store once
  std::map<std::string, Placar> placares_;
  std::map<std::string, std::optional<int>> ranks_;
  std::vector<Linha> top_;
  std::vector<Amigo> amigos_;
  bool amigosCarregados_ = false;
  Resultado resultado_ = Resultado::NENHUM;
  bool semResposta_ = false;
  int minutosDoCodigo_ = 0;
};

}  // namespace game
