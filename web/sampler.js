// The page's side of orbital-sampler.wasm (web/sampler/), orbital-sample's library in a
// module of its own: loaded once, when the page first needs it; every answer copied out of
// its memory at once.
'use strict';

const orbitalSampler = (() => {
  let loading = null;

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${source} cannot be loaded`));
      document.head.appendChild(script);
    });
  }

  function wrap(module) {
    const text = (pointer) => module.UTF8ToString(pointer);
    const call = (name, types, args) => module.ccall(name, 'number', types, args);
    return {
      // The names the tool knows: {maxN, subshells: [[names of l = 0], ...], hybrids}.
      catalogue: () => JSON.parse(text(call('orbital_describe_catalogue', [], []))),
      // {terms, energyEv, meanRadius, scale, count, radialNodes?, angularNodes?} or {error}.
      describe: (expression) =>
        JSON.parse(text(call('orbital_describe_state', ['string'], [expression]))),
      // The orbital's name, or '' for one without a name (l > 3).
      stateName: (n, l, m) => text(call('orbital_state_name', ['number', 'number', 'number'], [n, l, m])),
      // {bytes} of the point file `orbital-sample EXPRESSION --seed SEED` writes, or {error}.
      sample: (expression, seed) => {
        const length = call('orbital_sample_points', ['string', 'string'], [expression, seed]);
        const at = module._orbital_answer();
        if (length < 0) return {error: module.UTF8ToString(at, -length)};
        return {bytes: module.HEAPU8.slice(at, at + length)};
      },
    };
  }

  // Resolves to the sampler's functions.
  function load() {
    if (loading === null) {
      loading = loadScript('orbital-sampler.js').then(() => createOrbitalSampler()).then(wrap);
    }
    return loading;
  }

  return {load};
})();
