# Math functions the camera calls on every update.
group_math() { google_benchmark_figures "$bin/math_bench"; }
