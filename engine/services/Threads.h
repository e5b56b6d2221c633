#pragma once
// Whether this build can start threads. The browser build has none (it runs on the page's one
// thread); the build sets ZAN_NO_THREADS there, and work meant for a helper thread runs where
// its result is first needed instead.

namespace eng {

#ifdef ZAN_NO_THREADS
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace eng
