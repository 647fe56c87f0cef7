# The whole viewer against the raw-GL program with the same GLSL, as processes side by
# side on SDL's offscreen driver (llvmpipe), vertical sync off, 640 x 480:
#  - start-up: from process start to the end of the first present (SDL_GL_SwapWindow,
#    clocked by a preloaded library, the same for both programs), with the caches (Mesa's
#    shaders, the viewer's compiled HLSL) filled by an earlier run, as at every start but a
#    user's first; and once more with empty caches (cold);
#  - frame: the growth of the run time from 50 to 1050 frames, per frame.
# Each figure is the best of several runs (eleven start-ups, five of each frame count),
# taken in turn so that drift hits both programs alike; a shared machine's noise only adds
# time, so the best run is the one closest to the program's own cost.

run_viewer() {  # FRAMES
  (cd "$root/media" && SDL_VIDEODRIVER=offscreen ORBITAL_VIEWER_MESSAGES=stderr \
    ORBITAL_VIEWER_SWITCHES="-quitafterframe:$1 -forcevsync:0 -noerrormsgboxes" \
    "$bin/orbital-viewer" 2>/dev/null)
}

run_raw_gl() {  # FRAMES
  (cd "$root/media" && SDL_VIDEODRIVER=offscreen "$bin/raw_gl_viewer" "$1" orbital_2s.dat)
}

run_ms() {  # RUNNER FRAMES: milliseconds of the whole run
  local start end
  start=$(date +%s%N)
  "$1" "$2" || return 1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))e-3
}

first_present_ms() {  # RUNNER: milliseconds from process start to its first present
  local clock_file start presented
  clock_file=$(mktemp)
  start=$(date +%s%N)
  FIRST_PRESENT_CLOCK_FILE="$clock_file" LD_PRELOAD="$bin/libfirst_present_clock.so" "$1" 1 ||
    { rm -f "$clock_file"; return 1; }
  presented=$(cat "$clock_file")
  rm -f "$clock_file"
  [[ -n $presented ]] || { echo "$1: no frame was presented" >&2; return 1; }
  echo $(((presented - start) / 1000))e-3
}

best_of() {  # RUNS COMMAND ARGUMENTS...
  local count=$1 runs=() run figure
  shift
  for ((run = 0; run < count; ++run)); do
    figure=$("$@") || return 1
    runs+=("$figure")
  done
  printf '%s\n' "${runs[@]}" | sort -g | head -n 1
}

cold_first_present_ms() {  # RUNNER: first_present_ms with caches of its own, empty
  local caches figure
  caches=$(mktemp -d)
  figure=$(XDG_CACHE_HOME="$caches" first_present_ms "$1") || { rm -rf "$caches"; return 1; }
  rm -rf "$caches"
  echo "$figure"
}

group_viewer() {
  local viewer_start raw_start viewer_short viewer_long raw_short raw_long viewer_cold raw_cold
  local starts=() run viewer raw caches
  viewer_cold=$(best_of 3 cold_first_present_ms run_viewer) || return 1
  raw_cold=$(best_of 3 cold_first_present_ms run_raw_gl) || return 1
  caches=$(mktemp -d)
  export XDG_CACHE_HOME="$caches"
  run_viewer 1 && run_raw_gl 1 || return 1  # fills the caches
  for ((run = 0; run < 11; ++run)); do
    viewer=$(first_present_ms run_viewer) && raw=$(first_present_ms run_raw_gl) || return 1
    starts+=("$viewer $raw")
  done
  viewer_start=$(printf '%s\n' "${starts[@]}" | cut -d' ' -f1 | sort -g | head -n 1)
  raw_start=$(printf '%s\n' "${starts[@]}" | cut -d' ' -f2 | sort -g | head -n 1)
  viewer_short=$(best_of 5 run_ms run_viewer 50) raw_short=$(best_of 5 run_ms run_raw_gl 50)
  viewer_long=$(best_of 5 run_ms run_viewer 1050) raw_long=$(best_of 5 run_ms run_raw_gl 1050)
  unset XDG_CACHE_HOME
  rm -rf "$caches"
  awk -v vs="$viewer_start" -v rs="$raw_start" -v v1="$viewer_short" -v v2="$viewer_long" \
      -v r1="$raw_short" -v r2="$raw_long" -v vc="$viewer_cold" -v rc="$raw_cold" 'BEGIN {
    vf = (v2 - v1) / 1000; rf = (r2 - r1) / 1000
    printf "viewer_startup_ms: %.3g ms\n", vs
    printf "raw_gl_startup_ms: %.3g ms\n", rs
    printf "viewer_startup_vs_raw_gl_ratio: %.3g\n", vs / rs
    printf "viewer_cold_startup_ms: %.3g ms\n", vc
    printf "raw_gl_cold_startup_ms: %.3g ms\n", rc
    printf "viewer_cold_startup_vs_raw_gl_ratio: %.3g\n", vc / rc
    printf "viewer_frame_ms: %.3g ms\n", vf
    printf "raw_gl_frame_ms: %.3g ms\n", rf
    printf "viewer_frame_vs_raw_gl_ratio: %.3g\n", vf / rf
  }'
}
