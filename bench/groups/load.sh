# The point-file loader (formatted stream extraction) against a strtof loop, side by side.
group_load() {
  "$bin/load_bench" --benchmark_format=csv 2>/dev/null |
    awk -F, '
      NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
      /load_vs_strtof/ {
        printf "load_ms: %.3g ms\n", $column["\"load_ms\""]
        printf "strtof_load_ms: %.3g ms\n", $column["\"strtof_ms\""]
        printf "load_vs_strtof_ratio: %.3g\n", $column["\"ratio\""]
      }'
}
