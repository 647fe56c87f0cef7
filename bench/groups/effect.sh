# Effects: creating the viewer's effect (cold: the first creation in a fresh process with
# an empty compile cache; cached: the same with the cache filled by an earlier process;
# each the median of seven processes; warm: later creations in one process), a frame of
# 10000 points through the effect against the same frame in raw GL with the same GLSL, and
# the soft-sprite example's frame against the shipped effect's on the same cloud (640x480).
median_of_seven_creations() {  # NAME [cold]: the figure line
  local effect="$root/media/Kelvorn.fx" runs=() run caches
  caches=$(fresh_caches)
  for _ in 1 2 3 4 5 6 7; do
    [[ ${2:-} == cold ]] && rm -rf "$caches" && mkdir "$caches"
    run=$(XDG_CACHE_HOME="$caches" "$bin/effect_cold_start" "$effect") ||
      { echo "effect_cold_start failed" >&2; rm -rf "$caches"; return 1; }
    runs+=("$run")
  done
  rm -rf "$caches"
  printf '%s\n' "${runs[@]}" | sort -g |
    awk -v name="$1" '{ t[NR] = $1 } END { printf "%s: %.3g ms\n", name, t[int((NR + 1) / 2)] }'
}

# The warm creations and the frame start from an empty compile cache of their own: the
# first creation in the process compiles, the timed ones find its shaders.
group_effect() {
  median_of_seven_creations effect_create_cold_ms cold || return 1
  median_of_seven_creations effect_create_cached_ms || return 1
  XDG_CACHE_HOME=$(fresh_caches) google_benchmark_figures "$bin/effect_bench" \
    --benchmark_filter=effect_create_warm || return 1
  XDG_CACHE_HOME=$(fresh_caches) google_benchmark_counters "$bin/effect_bench" frame_vs_raw_gl \
    effect_frame_ms=effect_frame_ms raw_gl_frame_ms=raw_gl_frame_ms frame_vs_raw_gl_ratio=ratio ||
    return 1
  XDG_CACHE_HOME=$(fresh_caches) google_benchmark_counters "$bin/effect_bench" sprite_frame_vs_shipped \
    sprite_frame_ms=sprite_frame_ms shipped_frame_ms=shipped_frame_ms \
    sprite_vs_shipped_frame_ratio=ratio
}
