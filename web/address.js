// The page's address as the cloud it shows, and back: ?file=NAME names a point file beside
// the page, ?state=EXPR&seed=S&time=T a state the page samples at a time (no time: the
// tool's without --time; with ?file= too, the file wins).
// The address is anyone's to write, so what it holds is bounded here and checked by the
// sampler's own parser; other parameters (?switches=) are kept as they are.
'use strict';

const pageAddress = (() => {
  const kDefaultFile = 'orbital_2s.dat';
  const kDefaultSeed = '1';
  // The longest text each part of a state may have, as the fields have it.
  const kMaxLengths = [
    {part: 'state', max: 500, unit: 'characters'},
    {part: 'seed', max: 20, unit: 'digits'},  // the digits of 2^64 - 1
    {part: 'time', max: 40, unit: 'characters'},
  ];
  const kChoiceParameters = ['file', 'state', 'seed', 'time'];

  // The choice an address names: {kind: 'file', name} or {kind: 'state', expression, seed, time},
  // with `refusedName` (a file name that is a path), `problem` (why the state was not taken)
  // or `stateIgnored` (a state beside a file) when the address asked for more than it got.
  function choiceOf(search) {
    const parameters = new URLSearchParams(search);
    const file = parameters.get('file');
    const state = parameters.get('state');
    const seed = parameters.get('seed') ?? kDefaultSeed;
    const time = parameters.get('time') ?? '';
    if (file !== null) {
      if (!isPlainFileName(file)) return {kind: 'file', name: kDefaultFile, refusedName: file};
      return {kind: 'file', name: file, stateIgnored: state !== null};
    }
    if (state === null) return {kind: 'file', name: kDefaultFile};
    const parts = {state, seed, time};
    const tooLong = kMaxLengths.find(({part, max}) => parts[part].length > max);
    if (tooLong !== undefined) {
      const {part, max, unit} = tooLong;
      const problem = `the ${part} in the address is longer than ${max} ${unit}`;
      return {kind: 'file', name: kDefaultFile, problem};
    }
    return {kind: 'state', expression: state, seed, time};
  }

  // The address of the page showing the choice; a file of the user's has none of its own.
  function searchOf(choice) {
    const parameters = new URLSearchParams(location.search);
    for (const name of kChoiceParameters) parameters.delete(name);
    if (choice.kind === 'file') parameters.set('file', choice.name);
    if (choice.kind === 'state') {
      parameters.set('state', choice.expression);
      parameters.set('seed', choice.seed);
      if (choice.time !== '') parameters.set('time', choice.time);
    }
    const search = parameters.toString();
    return search === '' ? location.pathname : `?${search}`;
  }

  return {choiceOf, searchOf, kDefaultFile};
})();
