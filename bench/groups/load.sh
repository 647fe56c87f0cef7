# The point-file loader (its own token reader) against a strtof loop, side by side.
group_load() {
  google_benchmark_counters "$bin/load_bench" load_vs_strtof \
    load_ms=load_ms strtof_load_ms=strtof_ms load_vs_strtof_ratio=ratio
}
