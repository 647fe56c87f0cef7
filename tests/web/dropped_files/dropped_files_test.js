// Drops on the page's framework, in headless Chromium: a file the page hands the program
// (as it does a picked or dropped one) reaches the message callback as WM_DROPFILES only
// when the window asked for drops with DragAcceptFiles(TRUE); a window that refused them,
// or never asked, receives nothing and the framework says why.
//   node dropped_files_test.js PAGE_DIR SOURCE_DIR
// PAGE_DIR holds orbital-web-dropped-files.{html,js,wasm}.
'use strict';
const assert = require('assert');
const path = require('path');
const test = require('node:test');

const [pageDir, sourceDir] = process.argv.slice(2);
const {servePageFolder} = require(path.join(sourceDir, 'tests/web/page_folder_tests.js'));

const kWmDropFiles = 0x0233;
const kDroppedPath = '/dropped/orbital_2p_z.dat';
const kRefusal = `the program takes no dropped files: ${kDroppedPath} is not opened`;

const served = servePageFolder(pageDir, 'dropped_files_test');

// The page's file handed over between two frames of the loop, as the page hands over a
// picked or dropped one; read once the loop has made two frames since (it takes a file in
// the next one). The paths of each WM_DROPFILES the message callback received, and the
// page's console.
async function dropOnce(query) {
  await served.started;
  const page = await served.browser.open(served.address + 'orbital-web-dropped-files.html' + query);
  try {
    await page.waitFor('Module.framesMade > 0', 'the program\'s first frame');
    const framesBefore = await page.evaluate(`(() => {
      Module.ccall('orbital_open_point_file', null, ['string'], [${JSON.stringify(kDroppedPath)}]);
      return Module.framesMade;
    })()`);
    await page.waitFor(`Module.framesMade >= ${framesBefore + 2}`, 'two frames after the drop');
    const drops = await page.evaluate(
        `Module.messages.filter((m) => m.message === ${kWmDropFiles}).map((m) => m.paths)`);
    return {drops, console: page.console.join('\n')};
  } finally {
    await page.close();
  }
}

const cases = [
  {name: 'a window that accepts drops receives the file', query: '?accept',
   drops: [[kDroppedPath]], refused: false},
  {name: 'a window that refused drops receives none', query: '?refuse', drops: [], refused: true},
  {name: 'a window that never asked for drops receives none', query: '', drops: [], refused: true},
];

for (const c of cases) {
  test(c.name, async () => {
    const received = await dropOnce(c.query);
    assert.deepStrictEqual(received.drops, c.drops);
    assert.strictEqual(received.console.includes(kRefusal), c.refused, received.console);
  });
}
