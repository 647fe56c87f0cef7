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
      // {terms, real, time, attoseconds, termsAtTime, energyEv, meanRadius, scale, count,
      // notice?, radialNodes?, angularNodes?} or {error}; time '' is the tool's without --time.
      describe: (expression, time) =>
        JSON.parse(text(call('orbital_describe_state', ['string', 'string'], [expression, time]))),
      // The orbital's name, or '' for one without a name (l > 3).
      stateName: (n, l, m) => text(call('orbital_state_name', ['number', 'number', 'number'], [n, l, m])),
      // {bytes} of the point file `orbital-sample EXPRESSION --seed SEED [--time TIME]`
      // writes (no --time for TIME ''), or {error}.
      sample: (expression, seed, time) => {
        const length = call('orbital_sample_points', ['string', 'string', 'string'],
                            [expression, seed, time]);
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
