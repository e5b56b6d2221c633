#pragma once
// HTTP requests that never hold up a frame: natively one worker thread sends them in order
// (cpp-httplib), in the browser the page's fetch does; answers are handed back on the game's
// thread by Bombear(), once a frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace game {

struct RespostaHttp {
  int status = 0;  // 0: no answer (no network, refused, timed out)
  std::string corpo;
};

class ClienteHttp {
 public:
  using AoResponder = std::function<void(const RespostaHttp&)>;
  ClienteHttp();
  ~ClienteHttp();
  ClienteHttp(const ClienteHttp&) = delete;
  ClienteHttp& operator=(const ClienteHttp&) = delete;

  // "http://host:port" natively; empty on the web (the page's own origin).
  void SetEndereco(std::string base);
  const std::string& Endereco() const { return base_; }
  void Enviar(std::string metodo, std::string caminho, std::string corpo, std::string token, AoResponder pronto);
  // Delivers the answers that arrived since the last call.
  void Bombear();
  // Requests sent and not yet handed back.
  int EmAndamento() const { return emAndamento_; }
  // Stops the worker, dropping what was not sent (their callbacks never run). With
  // `terminarAtual` the request being sent is let finish and its answer handed on first (a
  // gift claim the service granted must be credited before the game quits).
  void Parar(bool terminarAtual = false);

  struct Pedido {
    uint64_t id = 0;
    std::string metodo, caminho, corpo, token;
  };
  struct Estado;

 private:
  std::string base_;
  int emAndamento_ = 0;
  uint64_t proximo_ = 1;
  std::deque<std::pair<uint64_t, AoResponder>> esperando_;
  std::shared_ptr<Estado> estado_;
};

}  // namespace game
