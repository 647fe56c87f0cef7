# Effects: creating the viewer's effect (cold: the first creation in a fresh process,
# median of seven processes; warm: later ones), and a frame of 10000 points through the
# effect against the same frame in raw GL with the same GLSL.
group_effect() {
  local effect="$root/media/Kelvorn.fx" runs=() run
  for _ in 1 2 3 4 5 6 7; do
    run=$("$bin/effect_cold_start" "$effect") || { echo "effect_cold_start failed" >&2; return 1; }
    runs+=("$run")
  done
  printf '%s\n' "${runs[@]}" | sort -g | awk '{ t[NR] = $1 } END { printf "effect_create_cold_ms: %.3g ms\n", t[int((NR + 1) / 2)] }'
  google_benchmark_figures "$bin/effect_bench" --benchmark_filter=effect_create_warm
  "$bin/effect_bench" --benchmark_filter=frame_vs_raw_gl --benchmark_format=csv 2>/dev/null |
    awk -F, '
      NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
      /frame_vs_raw_gl/ {
        printf "effect_frame_ms: %.3g ms\n", $column["\"effect_frame_ms\""]
        printf "raw_gl_frame_ms: %.3g ms\n", $column["\"raw_gl_frame_ms\""]
        printf "frame_vs_raw_gl_ratio: %.3g\n", $column["\"ratio\""]
      }'
}
