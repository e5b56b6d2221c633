/*
 * Sends HTTP requests off the game's thread and hands each answer back on it. Enviar files the
 * callback under an id in esperando_ and passes the request on: natively through a queue to
 * Trabalhar, in the browser to a fetch that ends in Terminou. Both leave the id and the answer in
 * Estado::prontas, where Bombear matches ids to callbacks. The mutex in Estado guards the queue,
 * the answers and the stop flag; the callbacks and their count stay with the caller's thread and
 * need no lock.
 */
#include "game/online/ClienteHttp.h"

#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <httplib.h>
#endif

namespace game {

struct ClienteHttp::Estado {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<Pedido> fila;
  std::vector<std::pair<uint64_t, RespostaHttp>> prontas;
  bool parar = false;
  std::string base;
#ifndef __EMSCRIPTEN__
  std::thread trabalhador;
  httplib::Client* atual = nullptr;  // the request being sent, so Parar can cut it
#endif
};

ClienteHttp::ClienteHttp() : estado_(std::make_shared<Estado>()) {}

ClienteHttp::~ClienteHttp() { Parar(); }

// Trailing slashes go because paths such as "/api/v1/runs" bring their own.
void ClienteHttp::SetEndereco(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  base_ = base;
  std::lock_guard lk(estado_->mu);
  estado_->base = base_;
}

#ifndef __EMSCRIPTEN__
namespace {
void Trabalhar(std::shared_ptr<ClienteHttp::Estado> e) {
  for (;;) {
    ClienteHttp::Pedido p;
    std::string base;
    {
      std::unique_lock lk(e->mu);
      // The stop flag is tested before the queue, so a stop wins over requests still waiting.
      e->cv.wait(lk, [&] { return e->parar || !e->fila.empty(); });
      if (e->parar) return;
      p = std::move(e->fila.front());
      e->fila.pop_front();
      base = e->base;
    }
    RespostaHttp r;
    httplib::Client cli(base);
    // Short limits: a service that does not answer leaves the run queued, it never hangs the game.
    cli.set_connection_timeout(3, 0);
    cli.set_read_timeout(30, 0);
    cli.set_write_timeout(10, 0);
    {
      // Parar may have run since the request left the queue, when there was no client to cut; this
      // second look at the flag keeps it from being sent.
      std::lock_guard lk(e->mu);
      if (e->parar) return;
      e->atual = &cli;
    }
    httplib::Headers h;
    if (!p.token.empty()) h.emplace("Authorization", "Bearer " + p.token);
    httplib::Result res = p.metodo == "GET"      ? cli.Get(p.caminho, h)
                          : p.metodo == "DELETE" ? cli.Delete(p.caminho, h)
                          : p.metodo == "PUT"    ? cli.Put(p.caminho, h, p.corpo, "application/json")
                                                 : cli.Post(p.caminho, h, p.corpo, "application/json");
    if (res) {
      r.status = res->status;
      r.corpo = std::move(res->body);
    }
    // With no answer r keeps status 0. atual is cleared under the lock before cli goes out of
    // scope, so Parar never calls stop() on a destroyed client.
    std::lock_guard lk(e->mu);
    e->atual = nullptr;
    e->prontas.emplace_back(p.id, std::move(r));
    if (e->parar) return;
  }
}
}  // namespace
#else
namespace {
struct Voo {
  std::shared_ptr<ClienteHttp::Estado> estado;
  uint64_t id;
  std::string corpo;
  std::vector<std::string> cabecalhos;
  std::vector<const char*> ponteiros;
};
void Terminou(emscripten_fetch_t* f) {
  auto* v = static_cast<Voo*>(f->userData);
  RespostaHttp r;
  r.status = f->status;
  if (f->data && f->numBytes > 0) r.corpo.assign(f->data, static_cast<size_t>(f->numBytes));
  {
    std::lock_guard lk(v->estado->mu);
    // Parar raises the flag in the state this request started with, so a late answer is dropped
    // and cannot reach the state that replaced it.
    if (!v->estado->parar) v->estado->prontas.emplace_back(v->id, std::move(r));
  }
  emscripten_fetch_close(f);
  delete v;
}
}  // namespace
#endif

void ClienteHttp::Enviar(std::string metodo, std::string caminho, std::string corpo, std::string token,
                         AoResponder pronto) {
  {
    std::lock_guard lk(estado_->mu);
    if (estado_->parar) return;  // stopping: nothing new is sent
  }
  const uint64_t id = proximo_++;
  esperando_.emplace_back(id, std::move(pronto));
  ++emAndamento_;
#ifndef __EMSCRIPTEN__
  std::lock_guard lk(estado_->mu);
  if (!estado_->trabalhador.joinable()) estado_->trabalhador = std::thread(Trabalhar, estado_);
  estado_->fila.push_back({id, std::move(metodo), std::move(caminho), std::move(corpo), std::move(token)});
  estado_->cv.notify_one();
#else
  auto* v = new Voo{estado_, id, std::move(corpo), {}, {}};
  v->cabecalhos = {"Content-Type", "application/json"};
  if (!token.empty()) {
    v->cabecalhos.push_back("Authorization");
    v->cabecalhos.push_back("Bearer " + token);
  }
  // Pointers are taken once all the headers are in, since a later push_back could move the
  // strings. They and the body must outlive this call, so Voo holds them until Terminou deletes
  // it.
  for (auto& c : v->cabecalhos) v->ponteiros.push_back(c.c_str());
  v->ponteiros.push_back(nullptr);
  emscripten_fetch_attr_t a;
  emscripten_fetch_attr_init(&a);
  std::snprintf(a.requestMethod, sizeof(a.requestMethod), "%s", metodo.c_str());
  a.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  a.requestHeaders = v->ponteiros.data();
  if (!v->corpo.empty()) {
    a.requestData = v->corpo.data();
    a.requestDataSize = v->corpo.size();
  }
  a.userData = v;
  a.onsuccess = Terminou;
  a.onerror = Terminou;
  a.timeoutMSecs = 30000;
  emscripten_fetch(&a, (base_ + caminho).c_str());
#endif
}

void ClienteHttp::Bombear() {
  std::vector<std::pair<uint64_t, RespostaHttp>> prontas;
  {
    std::lock_guard lk(estado_->mu);
    // Swapping lets the callbacks run without the lock; one that calls Enviar would otherwise lock
    // the same mutex twice.
    prontas.swap(estado_->prontas);
  }
  for (auto& [id, r] : prontas) {
    for (auto it = esperando_.begin(); it != esperando_.end(); ++it) {
      if (it->first != id) continue;
      // Moved out and erased before the call, because a callback may call Enviar, which grows
      // esperando_ and would invalidate the iterator.
      AoResponder cb = std::move(it->second);
      esperando_.erase(it);
      --emAndamento_;
      if (cb) cb(r);
      break;
    }
  }
}

void ClienteHttp::Parar(bool terminarAtual) {
  {
    std::lock_guard lk(estado_->mu);
    estado_->parar = true;
    estado_->fila.clear();
#ifndef __EMSCRIPTEN__
    if (estado_->atual && !terminarAtual) estado_->atual->stop();
#endif
    estado_->cv.notify_all();
  }
#ifndef __EMSCRIPTEN__
  // Joined outside the lock: the worker needs the mutex to store its last answer and leave.
  if (estado_->trabalhador.joinable()) estado_->trabalhador.join();
#endif
  if (terminarAtual) Bombear();
  esperando_.clear();
  emAndamento_ = 0;
  // A stopped client can be started again (sign in after sign out, tests).
  auto novo = std::make_shared<Estado>();
  novo->base = base_;
  estado_ = std::move(novo);
}

}  // namespace game
