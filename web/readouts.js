// What is said beside the picture about the cloud it shows: the state as written and as
// normalised, its mean energy and distance, its nodes, and where its points come from. All
// of it is the sampler's description; the page only spells it.
'use strict';

const readouts = (() => {
  const kMinus = '−';

  // A number to `digits` significant digits, with a true minus sign.
  function spell(value, digits) {
    const text = value.toPrecision(digits);
    return text.startsWith('-') ? kMinus + text.slice(1) : text;
  }

  function termName(term) {
    return term.name !== '' ? term.name : `(${term.n},${term.l},${term.m})`;
  }

  // "0.707 2s + 0.707 2p_z"; a single state is its name, with its sign.
  function normalised(terms) {
    if (terms.length === 1) return (terms[0].coefficient < 0 ? kMinus : '') + termName(terms[0]);
    return terms.map((term, index) => {
      const magnitude = `${Math.abs(term.coefficient).toPrecision(3)} ${termName(term)}`;
      if (index === 0) return (term.coefficient < 0 ? kMinus : '') + magnitude;
      return `${term.coefficient < 0 ? kMinus : '+'} ${magnitude}`;
    }).join(' ');
  }

  function nodes(description) {
    if (description.radialNodes === undefined) return 'no fixed count (a superposition)';
    return `${description.radialNodes} radial, ${description.angularNodes} angular`;
  }

  function set(fields) {
    for (const [name, text] of Object.entries(fields)) {
      document.getElementById(`shown-${name}`).textContent = text;
    }
  }

  // The state's readouts; `points` says where the shown points come from.
  function showState(written, description, points) {
    set({
      written,
      normalised: normalised(description.terms),
      energy: `${spell(description.energyEv, 4)} eV`,
      radius: `${spell(description.meanRadius, 4)} Bohr radii`,
      nodes: nodes(description),
      points,
    });
  }

  // A file whose state the page does not know.
  function showFile(points) {
    set({written: '—', normalised: '—', energy: '—', radius: '—', nodes: '—', points});
  }

  return {showState, showFile};
})();
