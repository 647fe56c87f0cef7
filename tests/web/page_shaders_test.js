// The page's own effects in headless Chromium: their shaders ship compiled with the page and
// are taken from there (the HLSL compiler's module is not called before the first frames); an
// edited Kelvorn.fx is compiled instead, and so is every effect whose shipped shaders are
// damaged; the picture is the same each way.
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

  async DamagedShippedShadersAreRefusedAndCompiled(page) {
    await openViewer(page);
    await expectFourPoints(page);
    const compiles = await compileCount(page);
    check(compiles === 4, `the page compiled ${compiles} shaders, not all four`);
    const refused = page.console.filter((line) => kRefusal.test(line)).length;
    check(refused === 4, `${refused} entries were refused:\n${page.console.join('\n')}`);
  },
};

// The program's data package with one byte of each shipped shader's entry turned.
function damageShippedShaders(site, into) {
  const script = fs.readFileSync(path.join(site, 'orbital-viewer.js'), 'utf8');
  const data = fs.readFileSync(path.join(site, 'orbital-viewer.data'));
  const entries = [...script.matchAll(/"filename":"\/shaders\/[^"]+","start":(\d+),"end":(\d+)/g)];
  check(entries.length === 4, `the data package holds ${entries.length} shipped shaders`);
  for (const [, start, end] of entries) data[(Number(start) + Number(end)) >> 1] ^= 0x20;
  fs.writeFileSync(path.join(into, 'orbital-viewer.data'), data);
}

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
    case 'DamagedShippedShadersAreRefusedAndCompiled': {
      const folder = siteFolder(site, {without: ['orbital-viewer.data'], extra});
      damageShippedShaders(site, folder);
      return {folder, query};
    }
    default:
      return {folder: siteFolder(site, {extra}), query};
  }
}

runCasesFromCommandLine(cases, setUp);
