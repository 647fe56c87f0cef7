# orbital-sample writing 10^6 points to a file, best of three runs: one orbital (3d_z2), a
# hybrid, sp3, whose points come from a rejection between its 2s and 2p parts, and a sum of
# three energies at a time, drawn from its real and imaginary parts.
sample_best_seconds() {  # STATE [OPTION...]: prints the best time of three runs, in seconds
  local folder best="" start end seconds lines
  folder=$(mktemp -d)
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$bin/orbital-sample" "$@" --count 1000000 --scale 0.22 -o "$folder/points.dat"
    end=$(date +%s%N)
    lines=$(wc -l <"$folder/points.dat")
    if [ "$lines" -ne 1000000 ]; then
      echo "bench/run sample: $1 wrote $lines points, not 1000000" >&2
      rm -rf "$folder"
      return 1
    fi
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  done
  rm -rf "$folder"
  echo "$best"
}

group_sample() {
  local orbital hybrid evolved
  orbital=$(sample_best_seconds 3d_z2)
  echo "sample_1e6_points_s: $orbital s"
  awk -v s="$orbital" 'BEGIN { printf "sample_points_per_s: %.3g points/s\n", 1e6 / s }'
  hybrid=$(sample_best_seconds sp3)
  echo "sample_sp3_1e6_points_s: $hybrid s"
  evolved=$(sample_best_seconds "1s + 2p_z + 3d_z2" --time 5)
  echo "sample_evolved_1e6_points_s: $evolved s"
  awk -v e="$evolved" -v s="$orbital" 'BEGIN { printf "sample_evolved_vs_orbital_ratio: %.3g\n", e / s }'
}
