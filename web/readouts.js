// What is said beside the picture about the cloud it shows: the state as written and as
// normalised, its time, its mean energy and distance, its nodes, which sign each colour is,
// and where its points come from. All of it is the sampler's description; the page only
// spells it.
'use strict';

const readouts = (() => {
  const kMinus = '−';

  // A number to `digits` significant digits, with a true minus sign.
  function spell(value, digits) {
    const text = value.toPrecision(digits);
    return text.startsWith('-') ? kMinus + text.slice(1) : text;
  }

  // Three significant digits without trailing zeros: 0.707, 0.6, 1.
  const short = (value) => String(Number(value.toPrecision(3)));

  function termName(term) {
    return term.name !== '' ? term.name : `(${term.n},${term.l},${term.m})`;
  }

  // A coefficient as {negative, text}, the text without its leading sign: "0.707", "0.707i",
  // "(0.6+0.8i)"; a part too small to show at three digits of the whole is left out, and a
  // magnitude of 1 is the name alone ("2s", "i 2p_y").
  function coefficientParts(term) {
    const magnitude = Math.hypot(term.coefficient, term.imaginary);
    const shows = (part) => Math.abs(part) >= 5e-4 * magnitude;
    const [re, im] = [term.coefficient, term.imaginary];
    if (shows(re) && shows(im)) {
      const real = `${re < 0 ? kMinus : ''}${short(Math.abs(re))}`;
      return {negative: false, text: `(${real}${im < 0 ? kMinus : '+'}${short(Math.abs(im))}i)`};
    }
    const part = shows(im) ? im : re;
    const digits = short(Math.abs(part));
    const unit = shows(im) ? 'i' : '';
    return {negative: part < 0, text: digits === '1' ? unit : digits + unit};
  }

  // "0.707 2s + 0.707 2p_z", "0.707 2p_x + 0.707i 2p_y", "(0.6+0.8i) 2s", "−2p_x".
  function stateText(terms) {
    return terms.map((term, index) => {
      const {negative, text} = coefficientParts(term);
      const written = text === '' ? termName(term) : `${text} ${termName(term)}`;
      if (index === 0) return (negative ? kMinus : '') + written;
      return `${negative ? kMinus : '+'} ${written}`;
    }).join(' ');
  }

  // "8 ħ/E_h (193.5 as): 0.707 1s + (−0.5+0.5i) 2p_z"; "0" when the state is not timed.
  function timeText(description) {
    if (description.time === 0) return '0';
    return `${spell(description.time, 4)} ħ/E_h (${spell(description.attoseconds, 4)} as): ` +
           stateText(description.termsAtTime);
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

  // The colours are the sign of ψ, or of its real part where ψ is complex.
  function showKey(complex) {
    const signed = complex ? 'Re ψ' : 'ψ';
    set({'key-positive': `purple: ${signed} > 0`, 'key-negative': `cyan: ${signed} < 0`});
  }

  // The state's readouts; `points` says where the shown points come from.
  function showState(written, description, points) {
    set({
      written,
      normalised: stateText(description.terms),
      time: timeText(description),
      energy: `${spell(description.energyEv, 4)} eV`,
      radius: `${spell(description.meanRadius, 4)} Bohr radii`,
      nodes: nodes(description),
      points,
    });
    showKey(!description.real || description.time !== 0);
  }

  // A file whose state the page does not know.
  function showFile(points) {
    set({written: '—', normalised: '—', time: '—', energy: '—', radius: '—', nodes: '—', points});
    showKey(false);
  }

  return {showState, showFile};
})();
