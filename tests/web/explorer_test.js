// The page as an explorer, in headless Chromium: every way of choosing a cloud shows it (its
// pixels where the start view puts orbital-sample's points), the page samples the very
// bytes orbital-sample writes on Linux, a refused state or seed keeps the cloud and shows
// the tool's own message, quantum numbers outside the allowed values cannot be reached from
// the lists or the address, the address and the history follow the choices, the readouts
// are the state's, and the controls work by keyboard.
//   node tests/web/explorer_test.js SITE_FOLDER FIXTURES_FOLDER CASE
//   node tests/web/explorer_test.js --list
// ORBITAL_SAMPLE_COMMAND names the Linux orbital-sample the page is compared with.
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const picture = require('./cloud_picture');
const {kFrozenTime, kStartView, check, siteFolder, framesPass, runCasesFromCommandLine} =
    require('./page_cases');

const kRydbergEv = 13.605693122994;
const kSampleCommand = process.env.ORBITAL_SAMPLE_COMMAND;
const kDrawn = 0.85;  // the share of a cloud's points drawn when the picture shows it

// --- orbital-sample on Linux

// `orbital-sample STATE --seed SEED [--time TIME]` (no --time for TIME ''), which must end
// with the status given: {stdout, stderr}.
function runTool(state, seed, time, status) {
  check(kSampleCommand, 'ORBITAL_SAMPLE_COMMAND does not name orbital-sample');
  const args = [state, '--seed', seed, ...(time === '' ? [] : ['--time', time])];
  const run = spawnSync(kSampleCommand, args, {maxBuffer: 1 << 26});
  const stderr = run.stderr.toString();
  check(run.status === status, `orbital-sample ${args.join(' ')} ended with ${run.status}: ${stderr}`);
  return {stdout: run.stdout, stderr};
}

// The first line the tool wrote on its standard error, without its name.
const firstLineSaid = (stderr) => stderr.split('\n')[0].replace(/^orbital-sample: /, '');

function pointsOf(bytes) {
  return bytes.toString('latin1').trim().split('\n').map((line) => ({
    position: line.split(' ').slice(0, 3).map(Number),
  }));
}

// The point file the tool writes for a state, seed and time: {bytes, points, stderr}.
function sampledByTool(state, seed, time = '') {
  const {stdout, stderr} = runTool(state, seed, time, 0);
  return {bytes: stdout, points: pointsOf(stdout), stderr};
}

// What the tool says of a state, seed or time it refuses.
const toolMessage = (state, seed, time = '') => firstLineSaid(runTool(state, seed, time, 2).stderr);

// What the tool notes of a state it samples.
const toolNotice = (state, seed, time) => firstLineSaid(sampledByTool(state, seed, time).stderr);

// The scale the tool picked for what it sampled, as it prints it.
function printedScale(sampled) {
  const printed = /--scale (\S+)/.exec(sampled.stderr);
  check(printed !== null, `orbital-sample printed no scale: ${sampled.stderr}`);
  return printed[1];
}

function shippedPoints(site, name) {
  return pointsOf(fs.readFileSync(path.join(site, name)));
}

// --- the page

async function explorerReady(page) {
  await page.waitFor(`document.body.dataset.explorer === 'ready'`, 'the explorer to be ready');
}

async function expectCloud(page, points, what) {
  let share = 0;
  try {
    await page.waitForPicture((shot) => (share = picture.shareOfPointsDrawn(shot, points, kStartView)) > kDrawn, what);
  } catch (error) {
    throw new Error(`${error.message} (${(100 * share).toFixed(1)} % of its points drawn)`);
  }
}

async function expectCloudStays(page, points, what) {
  await framesPass(page, 30);
  const share = picture.shareOfPointsDrawn(await page.canvasScreenshot(), points, kStartView);
  check(share > kDrawn, `${what}: the cloud did not stay (${(100 * share).toFixed(1)} % of its points drawn)`);
}

const handledCount = (page) => page.evaluate(`Module.orbitalPointFileHandledAt || 0`);

// Does something that hands the viewer a point file, and waits until it has been handled.
async function handled(page, action) {
  const before = await handledCount(page);
  await action();
  await page.waitFor(`(Module.orbitalPointFileHandledAt || 0) > ${before}`, 'the viewer to take the file');
}

async function pageSampledBytes(page) {
  const base64 = await page.evaluate(`(() => {
    const bytes = FS.readFile('/sampled/points.dat');
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  })()`);
  return Buffer.from(base64, 'base64');
}

function submitState(page, expression, seed, time = '') {
  return page.evaluate(`(() => {
    document.getElementById('state').value = ${JSON.stringify(expression)};
    document.getElementById('seed').value = ${JSON.stringify(seed)};
    document.getElementById('time').value = ${JSON.stringify(time)};
    document.getElementById('choose-state').requestSubmit();
  })()`);
}

function chooseFromList(page, id, value) {
  return page.evaluate(`(() => {
    const list = document.getElementById(${JSON.stringify(id)});
    list.value = ${JSON.stringify(value)};
    list.dispatchEvent(new Event('change'));
  })()`);
}

function readouts(page) {
  return page.evaluate(`Object.fromEntries(['written', 'normalised', 'time', 'energy', 'radius', 'nodes', 'points']
      .map((name) => [name, document.getElementById('shown-' + name).textContent]))`);
}

const message = (page) => page.evaluate(`document.getElementById('state-message').textContent`);

// What the address names: {state, seed, time, file}, null where it names nothing.
const addressOf = (search) => JSON.stringify(
    Object.fromEntries(['state', 'seed', 'time', 'file'].map((name) => [name, new URLSearchParams(search).get(name)])));
const address = async (page) => addressOf(await page.evaluate(`location.search`));
const stateAddress = (state, seed, time = '') =>
  `?${kFrozenTime}&${new URLSearchParams({state, seed: String(seed), ...(time === '' ? {} : {time})})}`;
const fileAddress = (file) => `?${kFrozenTime}&${new URLSearchParams({file})}`;

// The number in a readout ("−3.401 eV"), its true minus sign read as one.
function numberIn(text) {
  return Number(text.replace('−', '-').split(' ')[0]);
}

// Shown to four significant digits.
function checkClose(shown, exact, what) {
  const lastDigit = 10 ** (Math.floor(Math.log10(Math.abs(exact))) - 3);
  check(Math.abs(shown - exact) <= 0.5001 * lastDigit, `${what}: shown ${shown}, exactly ${exact}`);
}

const cases = {
  async StateInTheAddressIsSampledAsOrbitalSampleDoes(page) {
    await explorerReady(page);
    const expected = sampledByTool('3d_z2', '5');
    await expectCloud(page, expected.points, 'the cloud of 3d_z2, seed 5');
    check((await pageSampledBytes(page)).equals(expected.bytes), 'the page\'s points are not the tool\'s');
    const shown = await readouts(page);
    check(shown.written === '3d_z2' && shown.points.startsWith('10000, seed 5'), `readouts ${JSON.stringify(shown)}`);
  },

  async PageSamplesTheBytesOrbitalSampleWrites(page) {
    await explorerReady(page);
    const requests = [
      ['2s', '2'], ['0.5*3d_xy - (4,3,1)', '3'], ['sp3', '18446744073709551615'],
      ['(16,15,-7)', '0'], ['-2p_x + 1e-3*3s', '42'], ['4f_z3', '7'],
    ];
    for (const [state, seed] of requests) {
      await handled(page, () => submitState(page, state, seed));
      const expected = sampledByTool(state, seed).bytes;
      check((await pageSampledBytes(page)).equals(expected), `${state} --seed ${seed}: the bytes differ`);
    }
  },

  async TimeFieldAndAddressSampleTheBytesOrbitalSampleWrites(page, {browser, address: served}) {
    await explorerReady(page);
    // A sum that moves, one whose fitting scale changes with time, phases that turn; units.
    const requests = [['1s + 2p_z', '3', '8'], ['2p_z + 3p_z', '4', '1fs'], ['[2,1,1]', '5', '150as'],
                      ['(0.6+0.8i)*2s - i*3d_xy', '2', '-3.5e1au']];
    for (const [state, seed, time] of requests) {
      const expected = sampledByTool(state, seed, time);
      check(!expected.bytes.equals(sampledByTool(state, seed).bytes), `${state} at ${time}: the same bytes as at time 0`);
      const scale = printedScale(expected);
      await handled(page, () => submitState(page, state, seed, time));
      check((await pageSampledBytes(page)).equals(expected.bytes), `${state} --seed ${seed} --time ${time}: the bytes differ`);
      await expectCloud(page, expected.points, `${state} at ${time}`);
      const shownAddress = await address(page);
      check(shownAddress === addressOf(stateAddress(state, seed, time)), `${state} at ${time}: the address is ${shownAddress}`);
      const {points} = await readouts(page);
      check(points.includes(`, ${scale} viewer units`), `${state} at ${time}: not the tool's scale ${scale}: ${points}`);
    }
    // Where the real part is 0 everywhere no point is drawn, and the page says what the tool
    // says; at a later time the real part is back.
    for (const [time, noted] of [['', true], ['2', false]]) {
      await handled(page, () => submitState(page, 'i*2p_z', '1', time));
      const expected = noted ? toolNotice('i*2p_z', '1', time) : '';
      check(!noted || expected.startsWith('the real part of this state is zero'), `the tool notes ${expected}`);
      check(await message(page) === expected, `i*2p_z at ${time}: the page says "${await message(page)}"`);
    }
    // The address alone opens the state at that time.
    const opened = await browser.open(`${served}index.html${stateAddress('2p_z + 3p_z', '4', '1fs')}`);
    await explorerReady(opened);
    check((await pageSampledBytes(opened)).equals(sampledByTool('2p_z + 3p_z', '4', '1fs').bytes), '?time=: the bytes differ');
    check(await opened.evaluate(`document.getElementById('time').value`) === '1fs', '?time= is not in the time field');
    await opened.close();
  },

  async EachWayOfChoosingShowsTheChosenCloud(page, {site}) {
    await explorerReady(page);
    await page.evaluate(`document.getElementById('seed').value = '3'`);
    const ways = [
      {what: 'the n, l, m lists', choose: async () => {
        for (const [id, value] of [['choose-n', '4'], ['choose-l', '3'], ['choose-m', '0']]) {
          await chooseFromList(page, id, value);
        }
      }, points: () => sampledByTool('4f_z3', '3').points, address: addressOf(stateAddress('4f_z3', 3))},
      {what: 'a named state', choose: () => chooseFromList(page, 'choose-named', 'state:sp2'),
       points: () => sampledByTool('sp2', '3').points, address: addressOf(stateAddress('sp2', 3))},
      {what: 'a named eigenstate of L_z', choose: () => chooseFromList(page, 'choose-named', 'state:[3,2,-1]'),
       points: () => sampledByTool('[3,2,-1]', '3').points, address: addressOf(stateAddress('[3,2,-1]', 3))},
      {what: 'a shipped file', choose: () => chooseFromList(page, 'choose-named', 'file:orbital_3p_x.dat'),
       points: () => shippedPoints(site, 'orbital_3p_x.dat'), address: addressOf(fileAddress('orbital_3p_x.dat'))},
      {what: 'the state field', choose: () => submitState(page, '2p_x - 0.5*3d_xz', '11'),
       points: () => sampledByTool('2p_x - 0.5*3d_xz', '11').points, address: addressOf(stateAddress('2p_x - 0.5*3d_xz', 11))},
      {what: 'a new sample', choose: () => page.evaluate(`document.getElementById('new-sample').click()`),
       points: () => sampledByTool('2p_x - 0.5*3d_xz', '12').points, address: addressOf(stateAddress('2p_x - 0.5*3d_xz', 12))},
    ];
    for (const way of ways) {
      await way.choose();
      await expectCloud(page, way.points(), `the cloud chosen by ${way.what}`);
      const shownAddress = await address(page);
      check(shownAddress === way.address, `${way.what}: the address is ${shownAddress}, not ${way.address}`);
    }
  },

  async RefusedStateSeedOrTimeKeepsTheCloudAndSaysWhatTheToolSays(page, {site}) {
    await explorerReady(page);
    const startPoints = shippedPoints(site, 'orbital_2s.dat');
    await expectCloud(page, startPoints, 'the start cloud');
    const startAddress = await address(page);
    const startHistory = await page.evaluate('history.length');
    const refused = [['2s + 3q', '1'], ['2s +', '1'], ['(3,3,0)', '1'], ['0.5*', '1'], ['0*2s', '1'],
                     ['[2,1,2]', '1'], ['(1+i*2s', '1'],
                     ['2s', '12x'], ['2s', '-1'], ['2s', '18446744073709551616'],
                     ['1s + 2p_z', '1', '8 fs'], ['1s + 2p_z', '1', 'fs'], ['1s + 2p_z', '1', '1e999'],
                     ['1s + 2p_z', '1', '3min']];
    for (const [state, seed, time = ''] of refused) {
      await submitState(page, state, seed, time);
      const expected = toolMessage(state, seed, time);
      const said = await page.waitFor(`(() => {
        const text = document.getElementById('state-message').textContent;
        return text === ${JSON.stringify(expected)} && text;
      })()`, `the tool's message for ${state} --seed ${seed} --time ${time}: ${expected}`).catch(async (error) => {
        throw new Error(`${error.message}; the page says: ${await message(page)}`);
      });
      check(said === expected, said);
      await expectCloudStays(page, startPoints, `${state} --seed ${seed}`);
      check(await address(page) === startAddress, `${state}: the address changed`);
      check(await page.evaluate('history.length') === startHistory, `${state}: a history entry was made`);
      await page.evaluate(`document.getElementById('state-message').textContent = ''`);
    }
  },

  async QuantumNumbersOutsideTheAllowedValuesCannotBeChosen(page, {site, browser, address: served}) {
    await explorerReady(page);
    // The lists offer only allowed values, whatever was chosen before.
    for (const [n, l] of [[16, 15], [3, 2], [1, 0], [5, 4]]) {
      await chooseFromList(page, 'choose-n', String(n));
      await chooseFromList(page, 'choose-l', String(l));
      const offered = await page.evaluate(`['choose-n', 'choose-l', 'choose-m'].map((id) =>
          [...document.getElementById(id).options].map((option) => Number(option.value)))`);
      const [ns, ls, ms] = offered;
      const range = (from, to) => Array.from({length: to - from + 1}, (_, i) => from + i);
      check(ns.join() === range(1, 16).join(), `n offers ${ns}`);
      check(ls.join() === range(0, n - 1).join(), `for n = ${n}, l offers ${ls}`);
      check(ms.join() === range(-l, l).join(), `for l = ${l}, m offers ${ms}`);
    }
    // From the address, the parser refuses them with its message, the default cloud shows;
    // the address's text is shown as text, and one too long is refused before the parser.
    const tooLong = `2s${' + 2s'.repeat(100)}`;
    const refused = [
      {state: '(17,0,0)'}, {state: '(3,3,0)'}, {state: '2s + (2,1,-2)'}, {state: '<b id="injected">2s</b>'},
      {state: tooLong, said: 'the state in the address is longer than 500 characters', kept: '2s'},
      {state: '[2,1,1]', time: '<b id="injected">8</b>'},
      {state: '[2,1,1]', time: '1'.repeat(41), said: 'the time in the address is longer than 40 characters',
       kept: '2s', keptTime: ''},
    ];
    for (const {state, time = '', said = toolMessage(state, '1', time), kept = state, keptTime = time} of refused) {
      const opened = await browser.open(`${served}index.html${stateAddress(state, 1, time)}`);
      await explorerReady(opened);
      check(await message(opened) === said, `${state} at ${time}: the page says "${await message(opened)}", not "${said}"`);
      await expectCloud(opened, shippedPoints(site, 'orbital_2s.dat'), `${state}: the default cloud`);
      const field = await opened.evaluate(`[document.getElementById('state').value, document.getElementById('time').value]`);
      check(field[0] === kept && field[1] === keptTime, `${state} at ${time}: the fields hold ${JSON.stringify(field)}`);
      check(!(await opened.evaluate(`document.getElementById('injected') !== null`)), 'the address made an element');
      await opened.close();
    }
  },

  async AddressAndHistoryFollowTheChoices(page, {site, browser, address: served}) {
    await explorerReady(page);
    const start = {points: shippedPoints(site, 'orbital_2s.dat'), address: await address(page)};
    // The time field holds for the next choice too.
    const first = {points: sampledByTool('1s + 2p_z', '4', '150as').points,
                   address: addressOf(stateAddress('1s + 2p_z', 4, '150as'))};
    const second = {points: sampledByTool('sp', '4', '150as').points, address: addressOf(stateAddress('sp', 4, '150as'))};
    await submitState(page, '1s + 2p_z', '4', '150as');
    await expectCloud(page, first.points, 'the first choice');
    await chooseFromList(page, 'choose-named', 'state:sp');
    await expectCloud(page, second.points, 'the second choice');
    const steps = [['back', first], ['back', start], ['forward', first], ['forward', second]];
    for (const [step, expected] of steps) {
      await page.evaluate(`history.${step}()`);
      await expectCloud(page, expected.points, `${step} to ${expected.address}`);
      check(await address(page) === expected.address, `${step}: the address is ${await address(page)}`);
    }
    // The address opens the same picture elsewhere, with the same readouts.
    const copied = await page.evaluate('location.href');
    const shown = await readouts(page);
    const elsewhere = await browser.open(copied);
    await explorerReady(elsewhere);
    await expectCloud(elsewhere, second.points, 'the copied address');
    check(JSON.stringify(await readouts(elsewhere)) === JSON.stringify(shown), 'other readouts');
    // With a file and a state in it, the file is shown and the page says so.
    await elsewhere.close();
    const both = await browser.open(`${served}index.html${fileAddress('orbital_3d_z2.dat')}&state=sp`);
    await explorerReady(both);
    await expectCloud(both, shippedPoints(site, 'orbital_3d_z2.dat'), 'the file of an address with both');
    check((await message(both)).includes('the file is shown'), `the page says "${await message(both)}"`);
  },

  // A file of the user's comes back with the history as it was shown, with its readouts,
  // though a later file of the same name has taken its place since.
  async HistoryBringsBackTheUsersFilesAsTheyWere(page, {site}) {
    await explorerReady(page);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-history-'));
    try {
      const dropped = ['orbital_1s.dat', 'orbital_3d_z2.dat'].map((shipped, i) => {
        const file = path.join(folder, String(i), 'points.dat');
        fs.mkdirSync(path.dirname(file));
        fs.copyFileSync(path.join(site, shipped), file);
        return {file, points: shippedPoints(site, shipped)};
      });
      for (const {file, points} of dropped) {
        await page.dropFiles(320, 240, [file]);
        await expectCloud(page, points, `the dropped ${file}`);
      }
      await chooseFromList(page, 'choose-named', 'state:sp');
      await page.waitFor(`document.getElementById('shown-written').textContent !== '—'`, 'the state sp');
      for (const {file, points} of [...dropped].reverse()) {
        await page.evaluate('history.back()');
        await expectCloud(page, points, `back to ${file}`);
        const shown = await readouts(page);
        check(shown.points === 'the dropped file points.dat' && shown.written === '—',
              `back to ${file}: the readouts say ${JSON.stringify(shown)}`);
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  },

  async ReadoutsAreTheStatesValues(page) {
    await explorerReady(page);
    // <1s|r|2s> by hand: the integral of 2 e^-r (1 - r/2) e^(-r/2) / sqrt(2) r^3.
    const oneTwo = -32 * Math.SQRT2 / 81;
    const attosecondsPerAtomicUnit = 24.188843265857;
    // (1s + 2s)/sqrt(2) at T: the cross term turns with E_2 - E_1 = 3/8 hartree.
    const oneAndTwoAt = (time) => (1.5 + 6) / 2 + Math.cos(3 * time / 8) * oneTwo;
    const real = {positive: 'purple: ψ > 0', negative: 'cyan: ψ < 0'};
    const complex = {positive: 'purple: Re ψ > 0', negative: 'cyan: Re ψ < 0'};
    const superposition = 'no fixed count (a superposition)';
    const states = [
      {state: '4f_z3', normalised: '4f_z3', energy: -kRydbergEv / 16, radius: (48 - 12) / 2, nodes: '0 radial, 3 angular',
       key: real},
      {state: '3p_x', normalised: '3p_x', energy: -kRydbergEv / 9, radius: (27 - 2) / 2, nodes: '1 radial, 1 angular',
       key: real},
      {state: '2p_x + i*2p_y', normalised: '0.707 2p_x + 0.707i 2p_y', energy: -kRydbergEv / 4, radius: 5,
       nodes: superposition, key: complex},
      {state: '(0.6+0.8i)*2s', normalised: '(0.6+0.8i) 2s', energy: -kRydbergEv / 4, radius: 6,
       nodes: '1 radial, 0 angular', key: complex},
      {state: '(0.6-0.8i)*2s', normalised: '(0.6−0.8i) 2s', energy: -kRydbergEv / 4, radius: 6,
       nodes: '1 radial, 0 angular', key: complex},
      {state: '2p_x - (0.6-0.8i)*2p_y', normalised: '0.707 2p_x + (−0.424+0.566i) 2p_y', energy: -kRydbergEv / 4,
       radius: 5, nodes: superposition, key: complex},
      {state: '[3,2,-2]', normalised: '0.707 3d_x2-y2 − 0.707i 3d_xy', energy: -kRydbergEv / 9, radius: (27 - 6) / 2,
       nodes: superposition, key: complex},
      // A real sum after the complex ones: the key is back to the sign of psi.
      {state: '1s - 2s', normalised: '0.707 1s − 0.707 2s', energy: -kRydbergEv * (1 + 1 / 4) / 2,
       radius: (1.5 + 6) / 2 - oneTwo, nodes: superposition, key: real},
      // A real state in time: its phase e^(i T / 18) turns the sign of its real part.
      {state: '3p_x', time: '2', timeShown: '2.000 ħ/E_h (48.38 as): (0.994+0.111i) 3p_x',
       normalised: '3p_x', energy: -kRydbergEv / 9, radius: (27 - 2) / 2, nodes: '1 radial, 1 angular', key: complex},
    ];
    // (1s + 2s)/sqrt(2) at times over its period 2 pi / (3/8), in units too; at T = pi its
    // phases are e^(i pi / 2) and e^(i pi / 8), each over sqrt(2).
    const times = [['3.14159265358979', Math.PI, '3.142 ħ/E_h (75.99 as): 0.707i 1s + (0.653+0.271i) 2s'],
                   ['9', 9], ['50as', 50 / attosecondsPerAtomicUnit], ['0.4fs', 400 / attosecondsPerAtomicUnit]];
    for (const [time, atomic, timeShown] of times) {
      states.push({state: '1s + 2s', time, atomic, timeShown, normalised: '0.707 1s + 0.707 2s',
                   energy: -kRydbergEv * (1 + 1 / 4) / 2, radius: oneAndTwoAt(atomic), nodes: superposition, key: complex});
    }
    for (const expected of states) {
      const {time = ''} = expected;
      await handled(page, () => submitState(page, expected.state, '1', time));
      const what = `${expected.state} at ${time}`;
      const shown = await readouts(page);
      check(shown.written === expected.state, `written ${shown.written}`);
      check(shown.normalised === expected.normalised, `${what}: normalised ${shown.normalised}`);
      check(shown.energy.endsWith(' eV') && shown.radius.endsWith(' Bohr radii'), JSON.stringify(shown));
      checkClose(numberIn(shown.energy), expected.energy, `${what}: <E>`);
      checkClose(numberIn(shown.radius), expected.radius, `${what}: <r>`);
      check(shown.nodes === expected.nodes, `${what}: nodes ${shown.nodes}`);
      if (time === '') check(shown.time === '0', `${what}: time ${shown.time}`);
      if (expected.atomic !== undefined) checkClose(numberIn(shown.time), expected.atomic, `${what}: T`);
      if (expected.timeShown) check(shown.time === expected.timeShown, `${what}: time ${shown.time}`);
      const key = await page.evaluate(`document.querySelector('#shown .key').textContent`);
      check(key.includes(expected.key.positive) && key.includes(expected.key.negative), `${what}: colour key ${key}`);
    }
  },

  async ControlsWorkByKeyboardAndHaveLabels(page, {site}) {
    await explorerReady(page);
    const unlabelled = await page.evaluate(`[...document.querySelectorAll('main input, main select, main button')]
        .filter((control) => (control.tagName === 'BUTTON' ? control.textContent : control.labels?.[0]?.textContent ?? '').trim() === '')
        .map((control) => control.id)`);
    check(unlabelled.length === 0, `controls without a label: ${unlabelled}`);
    const focused = () => page.evaluate(`document.activeElement.id`);
    const tabTo = async (id) => {
      for (let press = 0; press < 25 && (await focused()) !== id; ++press) await page.key('Tab', 'Tab', 9);
      check((await focused()) === id, `Tab does not reach ${id} (stopped at ${await focused()})`);
    };
    const down = () => page.key('ArrowDown', 'ArrowDown', 40);
    const enter = () => page.key('Enter', 'Enter', 13, '\r');
    await page.evaluate(`document.activeElement.blur()`);
    // The start shows the shipped 2s, which the lists show as n = 2, l = 0, m = 0.
    const steps = [
      {what: 'n, one down', act: async () => { await tabTo('choose-n'); await down(); }, state: '3s', seed: 1},
      {what: 'l, one down', act: async () => { await tabTo('choose-l'); await down(); }, state: '3p_z', seed: 1},
      {what: 'm, one down', act: async () => { await tabTo('choose-m'); await down(); }, state: '3p_x', seed: 1},
      {what: 'the named list, one down', act: async () => { await tabTo('choose-named'); await down(); },
       file: 'orbital_1s.dat'},
      {what: 'a state typed, Enter', act: async () => { await tabTo('state'); await page.type('3d_xy'); await enter(); },
       state: '3d_xy', seed: 1},
      {what: 'a seed typed, Enter', act: async () => { await tabTo('seed'); await page.type('9'); await enter(); },
       state: '3d_xy', seed: 9},
      {what: 'New sample, Enter', act: async () => { await tabTo('new-sample'); await enter(); }, state: '3d_xy', seed: 10},
    ];
    for (const step of steps) {
      await step.act();
      const points = step.file ? shippedPoints(site, step.file) : sampledByTool(step.state, String(step.seed)).points;
      await expectCloud(page, points, `${step.what}: ${step.file ?? step.state}`);
      const expected = addressOf(step.file ? fileAddress(step.file) : stateAddress(step.state, step.seed));
      check(await address(page) === expected, `${step.what}: address ${await address(page)}`);
    }
    // Keys typed into the page's fields are not the viewer's: Escape there does not end it.
    await page.evaluate(`document.getElementById('state').focus()`);
    await page.key('Escape', 'Escape', 27);
    await framesPass(page, 10);
    check(await page.evaluate(`document.body.dataset.viewer`) === 'running', 'Escape in a field ended the viewer');
  },
};

function setUp(name, site) {
  const query = name === 'StateInTheAddressIsSampledAsOrbitalSampleDoes' ? stateAddress('3d_z2', 5) : `?${kFrozenTime}`;
  return {folder: siteFolder(site), query};
}

runCasesFromCommandLine(cases, setUp);
