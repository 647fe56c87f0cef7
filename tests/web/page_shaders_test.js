// The page's own effects in headless Chromium: their shaders ship compiled with the page and
// are taken from there (the HLSL compiler's module is not called before the first frames); an
// edited Kelvorn.fx is compiled instead, and so is every effect whose shipped shaders are
// damaged, or whole but holding what a compiler's answer may not; the picture is the same
// each way.
//   node tests/web/page_shaders_test.js SITE_FOLDER FIXTURES_FOLDER CASE
//   node tests/web/page_shaders_test.js --list          (the cases' names, one a line)
'use strict';
const fs = require('fs');
const path = require('path');
const picture = require('./cloud_picture');
const {
  kFrozenTime, kStartView, check, siteFolder, openViewer, runCasesFromCommandLine,
} = require('./page_cases');

const kRefusal = /the page's compiled shader [0-9a-f]{16}\.compiled fails its checks/;

// The compiles the HLSL compiler's module has run in the page.
function compileCount(page) {
  return page.evaluate(`Module.hlslCompileCount || 0`);
}

// The fixture's four points, each where the start view puts it.
async function expectFourPoints(page) {
  const shot = await page.waitForPicture(
      (s) => picture.missingFixturePoints(s, kStartView).length === 0, 'the fixture\'s points');
  check(picture.countPixels(shot, picture.isLit) < 40, 'more than the four points are lit');
}

// Every shipped shader refused, said so, and compiled instead: the picture as ever.
async function expectAllCompiled(page) {
  await openViewer(page);
  await expectFourPoints(page);
  const compiles = await compileCount(page);
  check(compiles === 4, `the page compiled ${compiles} shaders, not all four`);
  const refused = page.console.filter((line) => kRefusal.test(line)).length;
  check(refused === 4, `${refused} entries were refused:\n${page.console.join('\n')}`);
}

const cases = {
  async ShippedShadersAreUsedAndNothingIsCompiled(page) {
    await openViewer(page);
    await expectFourPoints(page);
    const compiles = await compileCount(page);
    check(compiles === 0, `the page compiled ${compiles} shaders`);
  },

  async EditedEffectFileIsCompiled(page) {
    await openViewer(page);
    await expectFourPoints(page);
    // Kelvorn.fx's vertex and pixel shaders; the sprite's are shipped.
    const compiles = await compileCount(page);
    check(compiles === 2, `the page compiled ${compiles} shaders, not the edited effect's two`);
    check(!page.console.some((line) => kRefusal.test(line)), 'an entry was refused');
  },

  DamagedShippedShadersAreRefusedAndCompiled: expectAllCompiled,
  ShippedShadersFailingTheChecksAreRefusedAndCompiled: expectAllCompiled,
};

// An entry's parts (compile cache's format): a mark, then the identity, the request, the
// result and the result's FNV-1a hash, each as a 32-bit length and its bytes.
const kMark = Buffer.from('orbital-hlsl-cache 3\n');

function fnv1a(bytes) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of bytes) hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
  return hash;
}

// The entry with the result's GLSL changed by damage (bytes in place); with sealed, its hash
// made again to match, so that only the checks of what it holds can refuse it.
function damagedEntry(entry, damage, sealed) {
  let at = kMark.length;
  const parts = [];
  for (let i = 0; i < 4; ++i) {
    const length = entry.readUInt32LE(at);
    parts.push(entry.subarray(at + 4, at + 4 + length));
    at += 4 + length;
  }
  const [, , result, hash] = parts;
  const main = result.indexOf('void main');
  check(main >= 0, 'an entry holds no GLSL main');
  damage(result, main);
  if (sealed) hash.writeBigUInt64LE(fnv1a(result));
}

// The program's data package with each shipped shader's entry damaged in place.
function damageShippedShaders(site, into, damage, sealed) {
  const script = fs.readFileSync(path.join(site, 'orbital-viewer.js'), 'utf8');
  const data = fs.readFileSync(path.join(site, 'orbital-viewer.data'));
  const entries = [...script.matchAll(/"filename":"\/shaders\/[^"]+","start":(\d+),"end":(\d+)/g)];
  check(entries.length === 4, `the data package holds ${entries.length} shipped shaders`);
  for (const [, start, end] of entries) damagedEntry(data.subarray(Number(start), Number(end)), damage, sealed);
  fs.writeFileSync(path.join(into, 'orbital-viewer.data'), data);
}

// One letter of `void main` turned: a hash that no longer matches.
const turnLetter = (glsl, main) => { glsl[main] ^= 0x20; };
// A NUL in the GLSL, with a matching hash: GLSL text cannot hold it.
const putNul = (glsl, main) => { glsl[main + 4] = 0; };

function setUp(name, site, fixtures) {
  const query = `?file=four_points.dat&${kFrozenTime}`;
  const extra = [path.join(fixtures, 'four_points.dat')];
  switch (name) {
    case 'EditedEffectFileIsCompiled': {
      const folder = siteFolder(site, {without: ['Kelvorn.fx'], extra});
      const effect = fs.readFileSync(path.join(site, 'Kelvorn.fx'), 'utf8');
      fs.writeFileSync(path.join(folder, 'Kelvorn.fx'), `// edited\n${effect}`);
      return {folder, query};
    }
    case 'DamagedShippedShadersAreRefusedAndCompiled':
    case 'ShippedShadersFailingTheChecksAreRefusedAndCompiled': {
      const folder = siteFolder(site, {without: ['orbital-viewer.data'], extra});
      const sealed = name === 'ShippedShadersFailingTheChecksAreRefusedAndCompiled';
      damageShippedShaders(site, folder, sealed ? putNul : turnLetter, sealed);
      return {folder, query};
    }
    default:
      return {folder: siteFolder(site, {extra}), query};
  }
}

runCasesFromCommandLine(cases, setUp);
