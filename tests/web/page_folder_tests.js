// The browser and the server of a file of node:test tests on a page folder of its own
// (hlsl_compile/, dropped_files/): started before its first test, ended after its last.
'use strict';
const test = require('node:test');
const {Browser} = require('./browser');
const {serve} = require('../../web/serve');

const kTimeoutMs = 180000;

// Serves pageDir for the tests of the file named: {address, browser} once they run, and
// `started`, which what uses them awaits (node starts top-level hooks at once, side by side).
function servePageFolder(pageDir, name) {
  // A hung browser must not hang the suite: the file fails after this long (the harness
  // ends the browser as the process exits).
  setTimeout(() => {
    console.error(`${name}: timed out`);
    process.exit(1);
  }, kTimeoutMs).unref();
  const served = {server: null, address: null, browser: null};
  served.started = (async () => {
    Object.assign(served, await serve(pageDir));
    served.browser = Browser.launch();
  })();
  test.before(() => served.started);
  test.after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.close();
  });
  return served;
}

module.exports = {servePageFolder};
