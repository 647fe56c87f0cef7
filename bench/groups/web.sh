# The viewer's page against a raw WebGL 2 page that draws the same points with the same
# GLSL, in headless Chromium (bench/web/web_bench.js): frame cost, time to the first frame,
# and the bytes the viewer's page transfers. scripts/web builds the page (build-web/site).
group_web() {
  XDG_CACHE_HOME="$build_cache_home" "$root/scripts/web" >/dev/null
  local raw
  raw=$(mktemp -d)
  cp "$root/bench/web/raw_webgl.html" "$root/bench/web/raw_webgl.js" "$root/media/orbital_2s.dat" \
     "$root/tests/effects/fixtures/golden/Kelvorn.fx.essl300.golden" "$raw/"
  node "$root/bench/web/web_bench.js" "$root/build-web/site" "$raw" 5 || { rm -rf "$raw"; return 1; }
  rm -rf "$raw"
}
