// Whether this build of the platform can start worker threads. The page is built without
// them: its std::thread throws, and the page is compiled without catching exceptions, so
// the throw would end main past any catch.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreadsCanStart = false;
#else
inline constexpr bool kWorkerThreadsCanStart = true;
#endif
