# orbital-render at 640 x 480 on SDL's offscreen driver (llvmpipe):
#  - the cost of one more frame of an animation: drawn, read back and encoded, as the
#    median time between its presents over a 300-frame GIF (and a 60-frame WebP), against
#    the viewer's frame measured the same way (group_viewer's frame_ms);
#  - start-up: from process start to the end of its first present, writing a still, with
#    the caches filled by an earlier run and once more with empty ones (cold);
#  - the boundary surface of 4f_z3 (P 0.9, the default grid): its first present, the grid,
#    the mesh and the effect included, and its added frame against the cloud's;
#  - a surface moving with its state: the whole run that builds 48 surfaces of 1s + 2p_z
#    and draws them into a 400 x 300 GIF.
# The caches (the compiled HLSL and Mesa's shaders, under XDG_CACHE_HOME) are the group's
# own: empty for each cold start, filled by an earlier run for the rest. Each figure is the
# best of several runs, and the files written are checked to hold every frame.

render_folder=""

run_render() {  # FRAMES EXTENSION
  local frames=()
  [[ $2 == png ]] || frames=(--frames "$1")
  (cd "$root/media" && "$bin/orbital-render" orbital_2s.dat "${frames[@]}" \
    -o "$render_folder/cloud.$2")
}
run_render_gif() { run_render "$1" gif; }
run_render_webp() { run_render "$1" webp; }
run_render_still() { run_render 1 png; }

run_surface() {  # FRAMES EXTENSION
  local frames=()
  [[ $2 == png ]] || frames=(--frames "$1")
  (cd "$root/media" && "$bin/orbital-render" --state 4f_z3 --surface 0.9 "${frames[@]}" \
    -o "$render_folder/surface.$2")
}
run_surface_gif() { run_surface "$1" gif; }
run_surface_still() { run_surface 1 png; }

render_frame_ms() {  # RUNNER FRAMES: its median milliseconds between presents
  local figures
  figures=($(present_clock "$1" "$2")) || return 1
  echo $((figures[2] / 1000))e-3
}
render_gif_frame_ms() { render_frame_ms run_render_gif 300; }
render_webp_frame_ms() { render_frame_ms run_render_webp 60; }
render_surface_frame_ms() { render_frame_ms run_surface_gif 300; }

# Seconds of the whole run of --evolve --surface, its GIF checked to hold every frame.
evolving_surface_s() {
  local start end
  start=$(date +%s%N)
  (cd "$root/media" && "$bin/orbital-render" --state '1s + 2p_z' --surface --frames 48 --evolve \
    --size 400x300 -o "$render_folder/evolving.gif") || return 1
  end=$(date +%s%N)
  check_frames "$render_folder/evolving.gif" 48 || return 1
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# FILE FRAMES: fails unless FILE holds FRAMES frames.
check_frames() {
  local found
  found=$("$bin/animation_frame_count" "$1") || return 1
  [[ $found -eq $2 ]] || { echo "bench: $1 holds $found frames, not $2" >&2; return 1; }
}

group_render() {
  local cold warm frames webp viewer caches surface evolving status=0
  render_folder=$(mktemp -d)
  cold=($(best_in_turn 3 "cold_first_present_ms run_render_still")) || status=1
  caches=$(fresh_caches)
  export XDG_CACHE_HOME="$caches"
  if ((status == 0)) && run_render_still && run_viewer 1; then  # fills the caches
    warm=($(best_in_turn 7 "first_present_ms run_render_still")) &&
      frames=($(best_in_turn 5 render_gif_frame_ms "frame_ms run_viewer")) &&
      check_frames "$render_folder/cloud.gif" 300 &&
      webp=($(best_in_turn 3 render_webp_frame_ms)) &&
      check_frames "$render_folder/cloud.webp" 60 &&
      [[ -s $render_folder/cloud.png ]] &&
      run_surface_still &&
      surface=($(best_in_turn 5 "first_present_ms run_surface_still" render_surface_frame_ms)) &&
      check_frames "$render_folder/surface.gif" 300 &&
      [[ -s $render_folder/surface.png ]] &&
      evolving=($(best_in_turn 3 evolving_surface_s)) || status=1
  else
    status=1
  fi
  export XDG_CACHE_HOME="$bench_caches"
  rm -rf "$caches" "$render_folder"
  ((status == 0)) || return 1
  awk -v warm="${warm[0]}" -v cold="${cold[0]}" -v gif="${frames[0]}" -v viewer="${frames[1]}" \
      -v webp="${webp[0]}" -v surface="${surface[0]}" -v surfaceFrame="${surface[1]}" \
      -v evolving="${evolving[0]}" 'BEGIN {
    printf "render_startup_ms: %.3g ms\n", warm
    printf "render_cold_startup_ms: %.3g ms\n", cold
    printf "render_added_frame_ms: %.3g ms\n", gif
    printf "render_viewer_frame_ms: %.3g ms\n", viewer
    printf "render_added_frame_vs_viewer_frame_ratio: %.3g\n", gif / viewer
    printf "render_added_webp_frame_ms: %.3g ms\n", webp
    printf "render_added_webp_frame_vs_viewer_frame_ratio: %.3g\n", webp / viewer
    printf "render_surface_first_frame_ms: %.3g ms\n", surface
    printf "render_surface_first_frame_vs_startup_ratio: %.3g\n", surface / warm
    printf "render_surface_added_frame_ms: %.3g ms\n", surfaceFrame
    printf "render_surface_added_frame_vs_cloud_added_frame_ratio: %.3g\n", surfaceFrame / gif
    printf "render_evolving_surface_48_frames_s: %.3g s\n", evolving
  }'
}
