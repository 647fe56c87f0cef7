// The HLSL compile of the web build, in headless Chromium: the page's translation of the
// viewer's effect is the one the translation stage gives on Linux (its golden file), and a
// source that crashes glslang fails that compile while the page, and the compiles after
// it, live on.
//   node hlsl_compile_test.js BIN_DIR SOURCE_DIR
// BIN_DIR holds orbital-web-translate.{html,js,wasm} and orbital-hlsl-compiler.wasm.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const test = require('node:test');

const [binDir, sourceDir] = process.argv.slice(2);
const {Browser} = require(path.join(sourceDir, 'tests/web/browser.js'));
const {serve} = require(path.join(sourceDir, 'web/serve.js'));

const read = (name) => fs.readFileSync(path.join(sourceDir, name), 'utf8');
const kelvorn = read('media/Kelvorn.fx');
const kelvornGolden = read('tests/effects/fixtures/golden/Kelvorn.fx.essl300.golden');
// glslang's HLSL front end faults on it (natively a segmentation fault, in WebAssembly a
// call through a null function pointer).
const crashing = read('fuzz/regressions/effect_compiler/mul_of_a_float1_parameter_and_a_matrix.fx');

let server, browser, page;

test.before(async () => {
  let address;
  ({server, address} = await serve(binDir));
  browser = Browser.launch();
  page = await browser.open(address + 'orbital-web-translate.html');
  await page.waitFor('window.ready === true', 'the page\'s program to start');
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const translate = (source, name) =>
  page.evaluate(`window.translate(${JSON.stringify(source)}, ${JSON.stringify(name)})`);

test('the viewer\'s effect translates to the GLSL ES of the translation stage', async () => {
  assert.strictEqual(await translate(kelvorn, 'Kelvorn.fx'), kelvornGolden);
});

test('a source that crashes glslang fails its compile and the page lives on', async () => {
  const crashed = await translate(crashing, 'crash.fx');
  assert.match(crashed, /compile failed\n0: the HLSL compiler crashed on this source \(RuntimeError: /);
  assert.doesNotMatch(page.console.join('\n'), /exception:/);
  assert.strictEqual(await translate(kelvorn, 'Kelvorn.fx'), kelvornGolden,
                     'the compile after the crash, by a new compiler instance');
});
