# The whole viewer against the raw-GL program with the same GLSL, as processes side by
# side on SDL's offscreen driver (llvmpipe), vertical sync off, 640 x 480:
#  - start-up: a run of one presented frame, from process start to exit;
#  - frame: the growth of the run time from 50 to 550 frames, per frame.
# Each figure is the best of five runs, taken in turn so drift hits both programs alike.

viewer_run_ms() {  # FRAMES: milliseconds of one viewer run
  local start end
  start=$(date +%s%N)
  (cd "$root/media" && SDL_VIDEODRIVER=offscreen ORBITAL_VIEWER_MESSAGES=stderr \
    ORBITAL_VIEWER_SWITCHES="-quitafterframe:$1 -forcevsync:0 -noerrormsgboxes" \
    "$bin/orbital-viewer" 2>/dev/null) || return 1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))e-3
}

raw_gl_run_ms() {  # FRAMES: milliseconds of one raw-GL run
  local start end
  start=$(date +%s%N)
  SDL_VIDEODRIVER=offscreen "$bin/raw_gl_viewer" "$1" "$root/media/orbital_2s.dat" || return 1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))e-3
}

best_of_five() {  # COMMAND FRAMES
  local runs=()
  for _ in 1 2 3 4 5; do runs+=("$("$1" "$2")") || return 1; done
  printf '%s\n' "${runs[@]}" | sort -g | head -n 1
}

group_viewer() {
  local viewer_start raw_start viewer_short viewer_long raw_short raw_long
  viewer_start=$(best_of_five viewer_run_ms 1) raw_start=$(best_of_five raw_gl_run_ms 1)
  viewer_short=$(best_of_five viewer_run_ms 50) raw_short=$(best_of_five raw_gl_run_ms 50)
  viewer_long=$(best_of_five viewer_run_ms 550) raw_long=$(best_of_five raw_gl_run_ms 550)
  awk -v vs="$viewer_start" -v rs="$raw_start" -v v1="$viewer_short" -v v2="$viewer_long" \
      -v r1="$raw_short" -v r2="$raw_long" 'BEGIN {
    vf = (v2 - v1) / 500; rf = (r2 - r1) / 500
    printf "viewer_startup_ms: %.3g ms\n", vs
    printf "raw_gl_startup_ms: %.3g ms\n", rs
    printf "viewer_startup_vs_raw_gl_ratio: %.3g\n", vs / rs
    printf "viewer_frame_ms: %.3g ms\n", vf
    printf "raw_gl_frame_ms: %.3g ms\n", rf
    printf "viewer_frame_vs_raw_gl_ratio: %.3g\n", vf / rf
  }'
}
