#include "engine/render/GpuTimer.h"

#include <epoxy/gl.h>

namespace eng {

const char* GpuTimer::PassName(int p) {
  switch (p) {
    case kScene:
      return "scene";
    case kGui:
      return "gui";
    default:
      return "present";
  }
}

GpuTimer::~GpuTimer() {
  if (available_) glDeleteQueries(kRing * kPasses, &queries_[0][0]);
}

bool GpuTimer::Init() {
  available_ = epoxy_is_desktop_gl() && (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"));
  if (available_) glGenQueries(kRing * kPasses, &queries_[0][0]);
  return available_;
}

void GpuTimer::Begin(Pass p) {
  if (!available_) return;
  End();
  // A query still waiting for its result from kRing frames ago is dropped, not waited for.
  if (pending_[slot_][p]) pending_[slot_][p] = false;
  glBeginQuery(GL_TIME_ELAPSED, queries_[slot_][p]);
  open_ = p;
}

void GpuTimer::End() {
  if (!available_ || open_ < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  pending_[slot_][open_] = true;
  open_ = -1;
}

void GpuTimer::EndFrame() {
  if (!available_) return;
  End();
  const int justEnded = slot_;
  slot_ = (slot_ + 1) % kRing;
  // Read the earlier frames' queries that have their answer; asking about the frame just
  // ended would make a software driver flush it early.
  for (int f = 0; f < kRing; ++f) {
    if (f == justEnded) continue;
    for (int p = 0; p < kPasses; ++p) {
      if (!pending_[f][p]) continue;
      GLint ready = 0;
      glGetQueryObjectiv(queries_[f][p], GL_QUERY_RESULT_AVAILABLE, &ready);
      if (!ready) continue;
      GLuint64 ns = 0;
      glGetQueryObjectui64v(queries_[f][p], GL_QUERY_RESULT, &ns);
      pending_[f][p] = false;
      // Software drivers answer the very first query from an unset clock: a reading longer
      // than a second is no frame's time.
      const double ms = static_cast<double>(ns) / 1e6;
      if (ms > 1000.0) continue;
      last_[p] = ms;
      sum_[p] += ms;
      ++count_[p];
    }
  }
}

}  // namespace eng
