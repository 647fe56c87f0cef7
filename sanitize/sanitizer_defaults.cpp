// The sanitizers' built-in settings for every sanitized program of the build.

// LeakSanitizer passes over the leaks of the system's graphics stack at exit, which are not
// ours to fix. A suppression "leak:MODULE" drops a report when a frame of the allocation's
// stack lies in that module. Mesa's and libdbus's frames carry no frame pointers, so the
// stacks LSan takes there end inside the library itself: only blocks the library allocated
// match. Blocks our code allocates have stacks of our own frames and are still reported,
// whatever they hold. The match needs the library still mapped when LSan runs at exit; the
// framework and the headless device keep the GL driver loaded for the process for this
// reason too (tests/robustness checks that a leak of ours is still reported and the
// driver's is not).
//
// Mesa's software rasterizer (llvmpipe, in swrast_dri.so) keeps about 1 MB per context it
// has destroyed, unreachable, until the process ends. SDL's D-Bus connection (screen saver
// and input-method services) leaves libdbus's own blocks behind at exit.
//
// Weak, so that a test program may bring a list of its own instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libdbus-1.so\n";
}

// GCC 12's sanitizer runtime misreads the dynamic thread-local storage of glibc 2.36 when it
// follows __tls_get_addr: it records ranges that are not memory, and LeakSanitizer's check
// at exit then crashes on them ("Tracer caught signal 11"), depending on the program's
// memory layout. Without following it, dynamic TLS blocks are still found as ordinary heap
// blocks through each thread's table of them.
extern "C" __attribute__((weak)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
