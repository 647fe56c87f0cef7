// The page as an explorer around the viewer: n, l, m lists that offer only allowed values,
// the named states and the shipped files, any state expression with a seed and a time, each
// choice sampled by orbital-sample's library and shown as a point file of its own; the address and
// the history follow the choices.
'use strict';

const explorer = (() => {
  const kSampledFile = 'points.dat';
  const kMaxSeed = (1n << 64n) - 1n;

  const element = (id) => document.getElementById(id);
  const startChoice = pageAddress.choiceOf(location.search);
  // The sampler is loaded at once when the start asks for it, else after the first frame.
  let sampler = null;
  let shown = null;  // the choice on the picture
  let latestChoice = 0;  // a choice still fetching gives way to a later one
  // The bytes of each file of the user's shown, by its entry: the history's way back to it
  // writes them again, as a later file of the same name may have taken its place.
  const userFileBytes = new Map();

  // The state a shipped file the page lists holds, as the build wrote it on the file's
  // option (orbital_3d_z2.dat: 3d_z2), or null.
  function shippedState(name) {
    const listed = [...element('named-files').children].find(
        (option) => option.value === `file:${name}`);
    return listed === undefined ? null : listed.dataset.state;
  }

  function sameChoice(a, b) {
    return a !== null && b !== null && a.kind === b.kind && a.name === b.name &&
           a.expression === b.expression && a.seed === b.seed && a.time === b.time &&
           a.folder === b.folder && a.entry === b.entry;
  }

  function say(message) {
    element('state-message').textContent = message;
  }

  // --- what the picture shows, beside it and in the controls

  // Where the points of a file come from.
  function sourceOf(choice, shipped) {
    if (choice.kind === 'file') {
      return shipped ? `the shipped file ${choice.name}` : `the file ${choice.name} beside the page`;
    }
    return `the ${choice.kind} file ${choice.name}`;
  }

  function describeShown(choice) {
    if (choice.kind === 'state') {
      const description = sampler.describe(choice.expression, choice.time);
      readouts.showState(choice.expression, description,
                         `${description.count}, seed ${choice.seed}, ` +
                         `${description.scale} viewer units per Bohr radius`);
      reflectState(choice.expression, description, choice.seed, choice.time);
      // A state whose real part is 0 everywhere draws no point: the tool's notice says why.
      if (description.notice !== undefined) say(description.notice);
      return;
    }
    const state = choice.kind === 'file' ? shippedState(choice.name) : null;
    if (state === null) {
      readouts.showFile(sourceOf(choice, false));
      element('choose-named').value = '';
      return;
    }
    const description = sampler.describe(state, '');
    readouts.showState(state, description, sourceOf(choice, true));
    reflectState(state, description, null, null);
    element('choose-named').value = `file:${choice.name}`;
  }

  function reflectState(expression, description, seed, time) {
    element('state').value = expression;
    if (seed !== null) element('seed').value = seed;
    if (time !== null) element('time').value = time;
    const named = `state:${expression}`;
    const listed = [...element('choose-named').options].some((option) => option.value === named);
    element('choose-named').value = listed ? named : '';
    if (description.terms.length === 1) {
      const {n, l, m} = description.terms[0];
      setQuantumNumbers(n, l, m);
    }
  }

  // --- showing a choice

  // The point file of a choice: {folder, name, bytes} (bytes null: the program will say it
  // cannot open it), or {error} for a state the sampler refuses.
  async function pointFileOf(choice) {
    if (choice.kind === 'state') {
      const sampled = (sampler ?? await orbitalSampler.load())
          .sample(choice.expression, choice.seed, choice.time);
      if (sampled.error !== undefined) return {error: sampled.error};
      return {folder: pageFolders.sampled, name: kSampledFile, bytes: sampled.bytes};
    }
    if (choice.kind === 'file') {
      return {folder: pageFolders.page, name: choice.name, bytes: await fetchBytes(choice.name)};
    }
    return {folder: choice.folder, name: choice.name,
            bytes: choice.bytes ?? userFileBytes.get(choice.entry) ?? null};
  }

  // Shows the choice (history: 'push' a new entry, or 'none' when it came from the history);
  // a refused state leaves the picture as it is and says why.
  async function show(choice, history) {
    const ticket = ++latestChoice;
    const file = await pointFileOf(choice);
    if (ticket !== latestChoice) return;
    if (file.error !== undefined) {
      say(file.error);
      return;
    }
    openPointFile(file.folder, file.name, file.bytes);
    if (file.bytes === null) return;  // the program's message box says so; the picture stays
    say('');
    const kept = {...choice};
    delete kept.bytes;  // a user file's stay in userFileBytes, not in the history's entry
    if (history === 'push' && !sameChoice(kept, shown)) {
      window.history.pushState(kept, '', pageAddress.searchOf(kept));
    }
    shown = kept;
    // The file input shows a picked file's name while that file is shown.
    if (kept.kind !== 'picked') element('point-file').value = '';
    if (sampler !== null) describeShown(kept);
  }

  function showUserFile(folder, name, bytes) {
    const kind = folder === pageFolders.picked ? 'picked' : 'dropped';
    const entry = userFileBytes.size + 1;
    userFileBytes.set(entry, bytes);
    show({kind, folder, name, bytes, entry}, 'push');
  }

  // --- the controls

  function option(value, label) {
    const made = document.createElement('option');
    made.value = String(value);
    made.textContent = label;
    return made;
  }

  function quantumNumbers() {
    return {n: Number(element('choose-n').value), l: Number(element('choose-l').value),
            m: Number(element('choose-m').value)};
  }

  function nameOf(n, l, m) {
    return sampler.stateName(n, l, m) || `(${n},${l},${m})`;
  }

  // Fills l and m with what n and l allow, keeping the values chosen where they still fit.
  function setQuantumNumbers(n, l, m) {
    const catalogue = sampler.catalogue();
    const nList = element('choose-n'), lList = element('choose-l'), mList = element('choose-m');
    if (nList.options.length === 0) {
      for (let value = 1; value <= catalogue.maxN; ++value) {
        nList.appendChild(option(value, String(value)));
      }
    }
    nList.value = String(n);
    const keptL = Math.min(l, n - 1);
    lList.replaceChildren();
    for (let value = 0; value < n; ++value) {
      // The subshell's letter, as its names have it (2p_x: p).
      const names = catalogue.subshells[value];
      const letter = names ? ` (${names[0].slice(1, 2)})` : '';
      lList.appendChild(option(value, `${value}${letter}`));
    }
    lList.value = String(keptL);
    const keptM = Math.max(-keptL, Math.min(m, keptL));
    mList.replaceChildren();
    for (let value = -keptL; value <= keptL; ++value) {
      mList.appendChild(option(value, `${value}: ${nameOf(n, keptL, value)}`));
    }
    mList.value = String(keptM);
    element('choose-name').textContent = nameOf(n, keptL, keptM);
  }

  function seedText() {
    return element('seed').value.trim();
  }

  function timeText() {
    return element('time').value.trim();
  }

  // The state with the seed and time in their fields.
  function stateChoice(expression, seed = seedText()) {
    return {kind: 'state', expression, seed, time: timeText()};
  }

  function chooseQuantumNumbers() {
    const {n, l, m} = quantumNumbers();
    setQuantumNumbers(n, l, m);
    const chosen = quantumNumbers();
    show(stateChoice(nameOf(chosen.n, chosen.l, chosen.m)), 'push');
  }

  function chooseNamed() {
    const value = element('choose-named').value;
    if (value.startsWith('file:')) show({kind: 'file', name: value.slice(5)}, 'push');
    if (value.startsWith('state:')) show(stateChoice(value.slice(6)), 'push');
  }

  function chooseExpression(event) {
    event.preventDefault();
    show(stateChoice(element('state').value.trim()), 'push');
  }

  // The same state with the next seed.
  function chooseNewSample() {
    let seed;
    try {
      seed = BigInt(seedText());
    } catch {
      seed = -1n;
    }
    const next = seed < 0n || seed >= kMaxSeed ? 0n : seed + 1n;
    element('seed').value = String(next);
    show(stateChoice(element('state').value.trim(), String(next)), 'push');
  }

  function fillNamedList() {
    const catalogue = sampler.catalogue();
    const orbitals = element('named-orbitals'), hybrids = element('named-hybrids');
    const eigenstates = element('named-eigenstates');
    for (const names of catalogue.subshells) {
      for (const name of names) orbitals.appendChild(option(`state:${name}`, name));
    }
    for (const hybrid of catalogue.hybrids) {
      const label = `${hybrid.name} = ${hybrid.expansion}, lobe toward ${hybrid.lobe}`;
      hybrids.appendChild(option(`state:${hybrid.name}`, label));
    }
    for (const eigenstate of catalogue.eigenstates) {
      const label = `${eigenstate.name} = ${eigenstate.expansion}, m = ${eigenstate.m}`;
      eigenstates.appendChild(option(`state:${eigenstate.name}`, label));
    }
  }

  const controls = ['choose-n', 'choose-l', 'choose-m', 'choose-named', 'state', 'seed', 'time',
                    'show-state', 'new-sample'];

  function enableControls(enabled) {
    for (const id of controls) element(id).disabled = !enabled;
  }

  function listenToControls() {
    for (const id of ['choose-n', 'choose-l', 'choose-m']) {
      element(id).addEventListener('change', chooseQuantumNumbers);
    }
    element('choose-named').addEventListener('change', chooseNamed);
    element('choose-state').addEventListener('submit', chooseExpression);
    element('new-sample').addEventListener('click', chooseNewSample);
    window.addEventListener('popstate', (event) => {
      const choice = event.state ?? pageAddress.choiceOf(location.search);
      // An entry a page before the time field made holds a state at time 0.
      show(choice.kind === 'state' ? {time: '', ...choice} : choice, 'none');
    });
  }

  // --- start-up

  const startProblems = [];
  if (startChoice.problem !== undefined) startProblems.push(startChoice.problem);
  if (startChoice.stateIgnored) {
    startProblems.push('the address names a file and a state: the file is shown');
  }
  // Fetched, or sampled, while the program's WebAssembly loads.
  const startFile = startChoice.kind === 'file' ? pointFileOf(startChoice) : null;
  if (startChoice.kind === 'state') orbitalSampler.load();

  // The first point file: {folder, name, bytes}, with refusedName when the address named a
  // path; a refused state says why and leaves the default file.
  async function startPointFile() {
    if (startChoice.kind === 'state') {
      const file = await pointFileOf(startChoice).catch((error) => ({error: error.message}));
      if (file.error === undefined) {
        shown = startChoice;
        return file;
      }
      startProblems.push(file.error);
      shown = {kind: 'file', name: pageAddress.kDefaultFile};
      return pointFileOf(shown);
    }
    shown = {kind: 'file', name: startChoice.name};
    const file = await startFile;
    if (startChoice.refusedName === undefined) return file;
    return {...file, refusedName: startChoice.refusedName};
  }

  // After the first frame: the controls, the readouts of the cloud shown.
  async function viewerShowsFrames() {
    try {
      sampler = await orbitalSampler.load();
    } catch (error) {
      say(`The explorer is not available: ${error.message}`);
      return;
    }
    fillNamedList();
    setQuantumNumbers(1, 0, 0);
    listenToControls();
    if (shown !== null) describeShown(shown);
    // A refused state or time stays in its field, beside the reason.
    if (startChoice.kind === 'state' && shown.kind !== 'state') {
      element('state').value = startChoice.expression;
      element('time').value = startChoice.time;
    }
    if (startProblems.length > 0) say(startProblems.join('; '));
    const controlsReady = document.body.dataset.viewer === 'running';
    enableControls(controlsReady);
    document.body.dataset.explorer = controlsReady ? 'ready' : 'off';
  }

  function viewerEnded() {
    enableControls(false);
    document.body.dataset.explorer = 'off';
  }

  return {startPointFile, showUserFile, viewerShowsFrames, viewerEnded};
})();
