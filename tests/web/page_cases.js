// Running a table of cases against the viewer's page, one case a process as CTest runs them:
// each case serves a folder of its own (the site, with or without some files) on the
// loopback address, in a browser of its own, and ends both whatever happens; and the waits
// the cases share.
//   node CASES.js SITE_FOLDER FIXTURES_FOLDER CASE
//   node CASES.js --list          (the cases' names, one a line)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser} = require('./browser');
const {serve} = require('../../web/serve');
const picture = require('./cloud_picture');

const kTitle = 'Dadoreza ro Duzozozu';
const kFrozenTime = 'switches=-constantframetime:0';
const kStartView = picture.lookAt([0, 3, -6], [0, 1, 0]);
const kCaseTimeoutMs = 180000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A folder with the site's files (links), less those left out, plus extra files.
function siteFolder(site, {without = [], extra = []} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-site-'));
  for (const name of fs.readdirSync(site)) {
    if (!without.includes(name)) fs.symlinkSync(path.join(site, name), path.join(folder, name));
  }
  for (const file of extra) fs.symlinkSync(file, path.join(folder, path.basename(file)));
  return folder;
}

// Resolves once the page has shown this many more animation frames.
function framesPass(page, count = 20) {
  return page.evaluate(`new Promise((resolve) => {
    let left = ${count};
    const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next));
    requestAnimationFrame(next);
  })`);
}

// The page running the viewer with its first frames drawn.
async function openViewer(page) {
  await page.waitFor(`document.body.dataset.viewer === 'running'`, 'the viewer to start');
  await page.waitFor(`document.title === ${JSON.stringify(kTitle)}`, 'the window title');
  await framesPass(page, 10);
}

async function waitForStablePicture(page, what) {
  let previous = null;
  return page.waitForPicture((shot) => {
    const mask = picture.litMask(shot);
    const stable = mask === previous;
    previous = mask;
    return stable;
  }, what);
}

// Chooses a file for the page's file input, as the user's file dialog does.
async function pickFile(page, file) {
  const {root} = await page.send('DOM.getDocument');
  const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#point-file'});
  await page.send('DOM.setFileInputFiles', {nodeId, files: [file]});
}

async function runCase(cases, setUp, site, fixtures, name) {
  const test = cases[name];
  if (!test) throw new Error(`no case "${name}"; the cases: ${Object.keys(cases).join(' | ')}`);
  const {folder, query} = setUp(name, site, fixtures);
  const {server, address} = await serve(folder);
  const browser = Browser.launch();
  let page = null;
  try {
    page = await browser.open(`${address}index.html${query}`);
    await test(page, {site, fixtures, browser, address});
  } catch (error) {
    if (page) error.message += `\npage console:\n${page.console.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The command line of a file of cases: --list, or the site, the fixtures and one case.
function runCasesFromCommandLine(cases, setUp) {
  if (process.argv[2] === '--list') {
    console.log(Object.keys(cases).join('\n'));
    return;
  }
  const [site, fixtures, name] = process.argv.slice(2).map((arg, i) => (i < 2 ? path.resolve(arg) : arg));
  // A hung browser must not hang the suite: the case fails after this long.
  const timer = setTimeout(() => {
    console.error(`${name}: timed out`);
    process.exit(1);
  }, kCaseTimeoutMs);
  runCase(cases, setUp, site, fixtures, name).then(() => {
    clearTimeout(timer);
    console.log(`${name}: passed`);
  }, (error) => {
    console.error(`${name}: ${error.message}`);
    process.exit(1);
  });
}

module.exports = {
  kTitle, kFrozenTime, kStartView, check, siteFolder, framesPass, openViewer,
  waitForStablePicture, pickFile, runCasesFromCommandLine,
};
