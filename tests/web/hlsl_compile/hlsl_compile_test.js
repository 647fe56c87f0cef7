// The HLSL compile of the web build, in headless Chromium: the page's translation of the
// viewer's effect is the one the translation stage gives on Linux (its golden file); a
// source that crashes glslang fails that compile while the page, and the compiles after
// it, live on; a page without the compiler's module says so at each compile.
//   node hlsl_compile_test.js PAGE_DIR SOURCE_DIR
// PAGE_DIR holds orbital-web-translate.{html,js,wasm} and orbital-hlsl-compiler.wasm.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const test = require('node:test');

const [pageDir, sourceDir] = process.argv.slice(2);
const {servePageFolder} = require(path.join(sourceDir, 'tests/web/page_folder_tests.js'));

const read = (name) => fs.readFileSync(path.join(sourceDir, name), 'utf8');
const kelvorn = read('media/Kelvorn.fx');
const kelvornGolden = read('tests/effects/fixtures/golden/Kelvorn.fx.essl300.golden');
// glslang's HLSL front end faults on it (natively a segmentation fault, in WebAssembly a
// call through a null function pointer).
const crashing = read('fuzz/regressions/effect_compiler/mul_of_a_float1_parameter_and_a_matrix.fx');

const served = servePageFolder(pageDir, 'hlsl_compile_test');
let page;

async function openPage(query) {
  const opened = await served.browser.open(served.address + 'orbital-web-translate.html' + query);
  await opened.waitFor('window.ready === true', 'the page\'s program to start');
  return opened;
}

test.before(async () => {
  await served.started;
  page = await openPage('');
});

const translate = (source, name, on = page) =>
  on.evaluate(`window.translate(${JSON.stringify(source)}, ${JSON.stringify(name)})`);

test('the viewer\'s effect translates to the GLSL ES of the translation stage', async () => {
  assert.strictEqual(await translate(kelvorn, 'Kelvorn.fx'), kelvornGolden);
});

test('a source that crashes glslang fails its compile and the page lives on', async () => {
  const crashed = await translate(crashing, 'crash.fx');
  assert.match(crashed, /failed: \n0: the HLSL compiler crashed on this source \(RuntimeError: /);
  assert.doesNotMatch(page.console.join('\n'), /exception:/);
  assert.strictEqual(await translate(kelvorn, 'Kelvorn.fx'), kelvornGolden,
                     'the compile after the crash, by a new compiler instance');
});

test('without the compiler\'s module each compile fails with the reason', async () => {
  const without = await openPage('?without-compiler');
  const text = await translate(kelvorn, 'Kelvorn.fx', without);
  assert.match(text, /==== VS \(vs_4_0\)\nfailed: \n0: the HLSL compiler cannot be loaded from http:\/\/127\.0\.0\.1:\d+\/no-such-compiler\.wasm \(Error: HTTP 404 Not Found\)\n/);
  assert.match(text, /==== PS \(ps_4_0\)\nfailed: \n/);
});
