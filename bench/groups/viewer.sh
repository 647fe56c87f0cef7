# The whole viewer against the raw-GL program with the same GLSL and the same pixel format,
# as processes side by side on SDL's offscreen driver (llvmpipe), vertical sync off,
# 640 x 480, both clocked the same way by a preloaded library (bench/present_clock.cpp):
#  - start-up: from process start to the end of the first present (SDL_GL_SwapWindow),
#    with the caches (Mesa's shaders, the viewer's compiled HLSL) filled by an earlier run,
#    as at every start but a user's first; and once more with empty caches (cold);
#  - frame: the median time between presents over 1000 frames (after ten of warm-up).
# Each figure is the best of several runs (three cold and eleven warm start-ups, seven of
# the frames), the programs taken in turn so that drift hits both alike; a shared
# machine's noise only adds time, so the best run is the one closest to the program's own
# cost.

run_viewer() {  # FRAMES
  (cd "$root/media" && SDL_VIDEODRIVER=offscreen ORBITAL_VIEWER_MESSAGES=stderr \
    ORBITAL_VIEWER_SWITCHES="-quitafterframe:$1 -forcevsync:0 -noerrormsgboxes" \
    "$bin/orbital-viewer" 2>/dev/null)
}

run_raw_gl() {  # FRAMES
  (cd "$root/media" && SDL_VIDEODRIVER=offscreen "$bin/raw_gl_viewer" "$1" orbital_2s.dat)
}

# RUNNER FRAMES: three figures of one run, in nanoseconds: the clock just before the start,
# the clock at the end of the first present, the median time between presents.
present_clock() {
  local clock_file start figures
  clock_file=$(mktemp)
  start=$(date +%s%N)
  PRESENT_CLOCK_FILE="$clock_file" LD_PRELOAD="$bin/libpresent_clock.so" "$1" "$2" ||
    { rm -f "$clock_file"; return 1; }
  figures=$(cat "$clock_file")
  rm -f "$clock_file"
  [[ -n $figures ]] || { echo "$1: no frame was presented" >&2; return 1; }
  echo "$start $figures"
}

first_present_ms() {  # RUNNER: milliseconds from process start to its first present
  local figures
  figures=($(present_clock "$1" 1)) || return 1
  echo $(((figures[1] - figures[0]) / 1000))e-3
}

frame_ms() {  # RUNNER: the median milliseconds between presents over 1000 frames
  local figures
  figures=($(present_clock "$1" 1010)) || return 1
  echo $((figures[2] / 1000))e-3
}

cold_first_present_ms() {  # RUNNER: first_present_ms with caches of its own, empty
  local caches figure
  caches=$(fresh_caches)
  figure=$(XDG_CACHE_HOME="$caches" first_present_ms "$1") || { rm -rf "$caches"; return 1; }
  rm -rf "$caches"
  echo "$figure"
}

# RUNS COMMAND...: each command (a quoted command line) RUNS times, in turn; one line per
# command with the smallest of its figures.
best_in_turn() {
  local runs=$1 rows=() row figure command column run
  shift
  for ((run = 0; run < runs; ++run)); do
    row=""
    for command in "$@"; do
      figure=$($command) || return 1
      row+="$figure "
    done
    rows+=("$row")
  done
  for ((column = 1; column <= $#; ++column)); do
    printf '%s\n' "${rows[@]}" | awk -v c="$column" '{ print $c }' | sort -g | head -n 1
  done
}

group_viewer() {
  local cold warm frames caches
  cold=($(best_in_turn 3 "cold_first_present_ms run_viewer" "cold_first_present_ms run_raw_gl")) ||
    return 1
  caches=$(fresh_caches)
  if XDG_CACHE_HOME="$caches" run_viewer 1 && XDG_CACHE_HOME="$caches" run_raw_gl 1; then
    # the caches filled on purpose by those two runs
    warm=($(XDG_CACHE_HOME="$caches" best_in_turn 11 "first_present_ms run_viewer" \
            "first_present_ms run_raw_gl"))
    frames=($(XDG_CACHE_HOME="$caches" best_in_turn 7 "frame_ms run_viewer" "frame_ms run_raw_gl"))
  fi
  rm -rf "$caches"
  [[ ${#warm[@]} -eq 2 && ${#frames[@]} -eq 2 ]] || return 1
  awk -v vs="${warm[0]}" -v rs="${warm[1]}" -v vc="${cold[0]}" -v rc="${cold[1]}" \
      -v vf="${frames[0]}" -v rf="${frames[1]}" 'BEGIN {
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
