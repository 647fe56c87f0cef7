// The viewer's page against the raw WebGL 2 page (bench/web/raw_webgl.html) in headless
// Chromium on SwiftShader, with the frame rate unlimited so that frames come as fast as each
// page makes them:
//  - frame: the time a frame takes with the GPU's work in it, the median over 30 windows of
//    20 frames (after 60), each window ending with a call that waits for the GPU process
//    to finish what the page asked of it (getError on the canvas's context). With the frame
//    rate unlimited, the animation frames of a page come as fast as its own thread submits
//    work, far ahead of SwiftShader drawing it;
//  - frame submitted: that page-side pace alone, the median over the same frames of the
//    time between animation frames averaged across 20 frames, with no wait (a page that is
//    not cross-origin isolated has a clock of 0.1 ms steps, about a third of a frame here);
//  - first frame: from the start of the navigation to the end of the page's first frame;
//  - with vertical sync off (the settings page's choice, here -forcevsync:0) in a browser
//    that shows frames at the display's rate: how many frames a second the page still
//    shows while its loop runs as fast as the browser runs tasks;
//  - transfer: the bytes the server sent for the viewer's page (unchanged files fetched
//    again are answered "not modified"), the sampler's module that it loads after its first
//    frame included;
//  - the explorer: 10000 points of 4f_z3 sampled in the page (the median of 20 seeds), and
//    the time from a choice to the end of the first frame of its cloud, a state typed in
//    against the shipped file of the same state picked, taken in turn 10 times each in one
//    page (medians).
// The pages are taken in turn, RUNS times each; the best run of each is kept. Prints
// `name: value unit` lines.
//   node bench/web/web_bench.js VIEWER_SITE RAW_SITE [RUNS]
'use strict';
const path = require('path');
const {Browser} = require('../../tests/web/browser');
const {serve} = require('../../web/serve');
const picture = require('../../tests/web/cloud_picture');

const kUnlimitedFrames = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];
const kWarmUpFrames = 60;
const kTimedFrames = 600;
const kFramesPerGap = 20;
const kSampleRuns = 20;
const kChoiceRuns = 10;

const pages = {
  viewer: {file: 'index.html', firstFrame: 'Module.orbitalFirstFrameAt'},
  raw: {file: 'raw_webgl.html', firstFrame: 'window.rawFirstFrameAt'},
};

// The median per-frame time of windows of kFramesPerGap frames; with drawn true, each
// window ends once the GPU process has finished its frames.
function medianFrameMs(page, drawn) {
  return page.evaluate(`new Promise((resolve) => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const windows = [];
    let frames = 0, start = 0;
    const next = (now) => {
      ++frames;
      if (frames > ${kWarmUpFrames} && (frames - ${kWarmUpFrames}) % ${kFramesPerGap} === 1) {
        if (${drawn}) gl.getError();
        const end = ${drawn} ? performance.now() : now;
        if (start !== 0) windows.push((end - start) / ${kFramesPerGap});
        start = end;
      }
      if (windows.length < ${kTimedFrames / kFramesPerGap}) return requestAnimationFrame(next);
      windows.sort((a, b) => a - b);
      resolve(windows[Math.floor(windows.length / 2)]);
    };
    requestAnimationFrame(next);
  })`);
}

async function measure(kind, site) {
  let bytes = 0;
  const {server, address} = await serve(site, 0, (file, size) => { bytes += size; });
  const browser = Browser.launch(kUnlimitedFrames);
  try {
    const page = await browser.open(`${address}${pages[kind].file}`);
    const firstFrameMs = await page.waitFor(pages[kind].firstFrame, `${kind}: its first frame`);
    const frameMs = await medianFrameMs(page, true);
    const submittedFrameMs = await medianFrameMs(page, false);
    // What was timed drew the cloud.
    const shot = await page.canvasScreenshot();
    const lit = picture.countPixels(shot, picture.isLit);
    if (lit < 1000) throw new Error(`${kind}: the picture shows no cloud (${lit} lit pixels)`);
    return {firstFrameMs, frameMs, submittedFrameMs, bytes};
  } finally {
    await browser.close();
    server.close();
  }
}

// The median time of 10000 points of 4f_z3 sampled in the page; each sample checked.
function medianSampleMs(page) {
  return page.evaluate(`orbitalSampler.load().then((sampler) => {
    const times = [];
    for (let seed = 1; seed <= ${kSampleRuns}; ++seed) {
      const start = performance.now();
      const sampled = sampler.sample('4f_z3', String(seed));
      times.push(performance.now() - start);
      const lines = sampled.bytes ? sampled.bytes.filter((byte) => byte === 10).length : 0;
      if (lines !== 10000) throw new Error('the sample of seed ' + seed + ' has ' + lines + ' points');
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  })`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// From the choice's event to the end of the first frame of its cloud, which must show.
async function timeChoice(page, choose) {
  const handled = await page.evaluate(`Module.orbitalPointFileHandledAt || 0`);
  await choose();
  const [chosenAt, shownAt] = await page.waitFor(`(() => {
    const at = Module.orbitalPointFileHandledAt || 0;
    return at > ${handled} && [window.benchChosenAt, at];
  })()`, 'the chosen cloud');
  const lit = picture.countPixels(await page.canvasScreenshot(), picture.isLit);
  if (lit < 1000) throw new Error(`the chosen cloud does not show (${lit} lit pixels)`);
  return shownAt - chosenAt;
}

async function explorerFigures(site) {
  const {server, address} = await serve(site, 0);
  const browser = Browser.launch();
  try {
    const page = await browser.open(`${address}${pages.viewer.file}`);
    await page.waitFor(`document.body.dataset.explorer === 'ready'`, 'the explorer');
    const sampleMs = await medianSampleMs(page);
    await page.evaluate(`for (const [id, type] of [['choose-state', 'submit'], ['point-file', 'change']]) {
      document.getElementById(id).addEventListener(type, () => { window.benchChosenAt = performance.now(); },
                                                   {capture: true});
    }`);
    const {root} = await page.send('DOM.getDocument');
    const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#point-file'});
    const shippedFile = path.join(site, 'orbital_4f_z3.dat');
    const stateMs = [], fileMs = [];
    for (let run = 0; run < kChoiceRuns; ++run) {
      stateMs.push(await timeChoice(page, () => page.evaluate(`(() => {
        document.getElementById('state').value = '4f_z3';
        document.getElementById('seed').value = '${run + 1}';
        document.getElementById('choose-state').requestSubmit();
      })()`)));
      // The state shown cleared the file input, so the same file is a new pick.
      fileMs.push(await timeChoice(page, () => page.send('DOM.setFileInputFiles', {nodeId, files: [shippedFile]})));
    }
    return {sampleMs, stateShownMs: median(stateMs), fileShownMs: median(fileMs)};
  } finally {
    await browser.close();
    server.close();
  }
}

async function unpacedDisplayFps(site) {
  const {server, address} = await serve(site, 0);
  const browser = Browser.launch();
  try {
    const page = await browser.open(`${address}${pages.viewer.file}?switches=-forcevsync:0`);
    await page.waitFor(pages.viewer.firstFrame, 'viewer: its first frame');
    return await page.evaluate(`new Promise((resolve) => {
      let frames = 0, start = 0;
      const next = (now) => {
        if (start === 0) start = now;
        if (now - start < 3000) { ++frames; return requestAnimationFrame(next); }
        resolve(frames * 1000 / (now - start));
      };
      requestAnimationFrame(next);
    })`);
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  const [viewerSite, rawSite, runsText] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
  const runs = Number(runsText || 5);
  const best = {viewer: null, raw: null};
  for (let run = 0; run < runs; ++run) {
    for (const [kind, site] of [['viewer', viewerSite], ['raw', rawSite]]) {
      const figures = await measure(kind, site);
      const kept = best[kind];
      best[kind] = kept === null ? figures : Object.fromEntries(
          Object.keys(figures).map((name) => [name, Math.min(kept[name], figures[name])]));
    }
  }
  const {viewer, raw} = best;
  const unpacedFps = await unpacedDisplayFps(viewerSite);
  const explorer = await explorerFigures(viewerSite);
  const lines = [
    ['web_frame_ms', viewer.frameMs, 'ms'], ['raw_webgl_frame_ms', raw.frameMs, 'ms'],
    ['web_frame_vs_raw_webgl_ratio', viewer.frameMs / raw.frameMs, ''],
    ['web_submitted_frame_ms', viewer.submittedFrameMs, 'ms'],
    ['raw_webgl_submitted_frame_ms', raw.submittedFrameMs, 'ms'],
    ['web_submitted_frame_vs_raw_webgl_ratio', viewer.submittedFrameMs / raw.submittedFrameMs, ''],
    ['web_first_frame_ms', viewer.firstFrameMs, 'ms'],
    ['raw_webgl_first_frame_ms', raw.firstFrameMs, 'ms'],
    ['web_first_frame_vs_raw_webgl_ratio', viewer.firstFrameMs / raw.firstFrameMs, ''],
    ['web_page_transfer_mb', viewer.bytes / 1e6, 'MB'],
    ['web_vsync_off_display_fps', unpacedFps, '/s'],
    ['web_sample_1e4_ms', explorer.sampleMs, 'ms'],
    ['web_state_shown_ms', explorer.stateShownMs, 'ms'],
    ['web_file_shown_ms', explorer.fileShownMs, 'ms'],
    ['web_state_shown_vs_file_ratio', explorer.stateShownMs / explorer.fileShownMs, ''],
  ];
  for (const [name, value, unit] of lines) console.log(`${name}: ${value.toPrecision(3)}${unit ? ' ' + unit : ''}`);
}

main().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
