# orbital-sample writing 10^6 points of 3d_z2 to a file, best of three runs.
group_sample() {
  local folder best="" start end seconds
  folder=$(mktemp -d)
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$bin/orbital-sample" 3d_z2 --count 1000000 -o "$folder/points.dat"
    end=$(date +%s%N)
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  done
  rm -rf "$folder"
  echo "sample_1e6_points_s: $best s"
  awk -v s="$best" 'BEGIN { printf "sample_points_per_s: %.3g points/s\n", 1e6 / s }'
}
