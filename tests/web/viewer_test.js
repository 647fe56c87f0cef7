// The viewer's page in headless Chromium, used as a user uses it: what it shows at the
// start, the HUD's spin button, orbiting and zooming with the mouse, the settings page, a
// point file picked or dropped (one named like the page's effect too), a resized frame, full
// screen, and the messages for a missing point file and a missing effect file.
//   node tests/web/viewer_test.js SITE_FOLDER FIXTURES_FOLDER CASE
//   node tests/web/viewer_test.js --list          (the cases' names, one a line)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const picture = require('./cloud_picture');
const {
  kTitle, kFrozenTime, kStartView, check, siteFolder, framesPass, openViewer,
  waitForStablePicture, pickFile, runCasesFromCommandLine,
} = require('./page_cases');

function hudButton(id, width = 640) {
  return {x: width - 170 + 35 + Math.floor(125 / 2), y: 10 + 24 * (id - 1) + 11};
}

function expectFixtureSeenThrough(shot, view) {
  const missing = picture.missingFixturePoints(shot, view);
  check(missing.length === 0,
        `points not where the view puts them: ${missing.map((p) => p.position.join(',')).join('; ')}`);
}

async function messageBox(page) {
  return page.waitFor(`(() => {
    const box = document.getElementById('message-box');
    return box.open && {caption: box.querySelector('.caption').textContent,
                        text: box.querySelector('.text').textContent};
  })()`, 'a message box');
}

async function pressMessageBoxButton(page) {
  await page.evaluate(`document.querySelector('#message-box button').click()`);
  await page.waitFor(`!document.getElementById('message-box').open ||
                      document.querySelector('#message-box .text').textContent !== ''`,
                     'the box to close');
}

// The HUD's three buttons drawn, with their labels, at the right edge of the picture.
function checkHudButtons(shot) {
  const left = shot.width - 170 + 35;
  for (let id = 1; id <= 3; ++id) {
    const top = 10 + 24 * (id - 1);
    let drawn = 0, bright = 0;
    for (let y = top; y < top + 22; ++y) {
      for (let x = left; x < left + 125; ++x) {
        const p = shot.at(x, y);
        drawn += picture.isLit(p) || p[2] > 20 ? 1 : 0;
        bright += p[0] > 170 && p[1] > 170 && p[2] > 170 ? 1 : 0;
      }
    }
    check(drawn > 125 * 22 / 2, `button ${id} is not drawn (${drawn})`);
    check(bright > 40, `button ${id} has no label (${bright})`);
  }
}

// Clicks the HUD's full-screen button and waits for the canvas to fill the screen.
async function fullScreenFromTheHud(page, what = 'the canvas to fill the screen') {
  const toggle = hudButton(1);
  await page.click(toggle.x, toggle.y);
  await page.waitFor(`document.fullscreenElement !== null &&
                      document.getElementById('canvas').width === screen.width`, what);
}

// A new scene of the fixture's four points, seen from the start view again.
async function expectFourPointScene(page) {
  const shot = await page.waitForPicture(
      (s) => picture.countPixels(s, picture.isLit) < 40 &&
             picture.missingFixturePoints(s, kStartView).length === 0,
      'the new file\'s points');
  expectFixtureSeenThrough(shot, kStartView);
}

const cases = {
  async TitleCloudInBothColoursAndHud(page) {
    await openViewer(page);
    const size = await page.evaluate(`[document.getElementById('canvas').width,
                                       document.getElementById('canvas').height]`);
    check(size[0] === 640 && size[1] === 480, `canvas is ${size}`);
    const shot = await page.waitForPicture(
        (s) => picture.countPixels(s, picture.isPositive) > 200 &&
               picture.countPixels(s, picture.isNegative) > 200,
        'the cloud in both sign colours');
    checkHudButtons(shot);
  },

  async NamedPointFileIsShownFromTheStartView(page) {
    await openViewer(page);
    expectFixtureSeenThrough(await page.canvasScreenshot(), kStartView);
  },

  async SpinButtonFreezesTheCloudAndResumesIt(page) {
    await openViewer(page);
    const spin = hudButton(3);
    await page.click(spin.x, spin.y);
    const frozen = picture.litMask(await waitForStablePicture(page, 'the cloud to stand still'));
    await framesPass(page, 30);
    check(picture.litMask(await page.canvasScreenshot()) === frozen, 'the cloud moved while frozen');
    await page.click(spin.x, spin.y);
    await page.waitForPicture((s) => picture.litMask(s) !== frozen, 'the cloud to spin again');
  },

  async LeftDragOrbitsTheViewAsTheCameraPredicts(page) {
    await openViewer(page);
    // 144 pixels right of the centre turns the camera ball by 60 degrees about its vertical
    // axis: the eye swings round towards the view's right-hand side.
    await page.drag(320, 240, 464, 240);
    await framesPass(page);
    const ahead = picture.normal([0, -3, 6]);
    const up = picture.normal([0, 6, 3]);
    const turn = Math.PI / 3;
    const newAhead = [0, 1, 2].map((i) => [1, 0, 0][i] * Math.sin(turn) + ahead[i] * Math.cos(turn));
    expectFixtureSeenThrough(await page.canvasScreenshot(),
                             picture.lookAt(newAhead.map((v) => -v * Math.sqrt(45)), up));
  },

  async WheelZoomsIntoTheCloud(page) {
    await openViewer(page);
    const before = picture.medianLitRadius(await page.canvasScreenshot());
    // Three notches bring the eye to 0.9^3 of its distance: the cloud looks 1/0.729 larger.
    for (let notch = 0; notch < 3; ++notch) await page.wheel(320, 240, -100);
    await page.waitForPicture((s) => picture.medianLitRadius(s) > before * 1.2, 'the zoom');
  },

  async F2OpensTheSettingsPageAndBringsTheSceneBack(page) {
    await openViewer(page);
    const spin = hudButton(3);
    await page.click(spin.x, spin.y);
    const frozen = picture.litMask(await waitForStablePicture(page, 'the cloud to stand still'));
    await page.key('F2', 'F2', 113);
    const settings = await page.waitForPicture((s) => {
      const corner = s.at(2, s.height - 3);
      return picture.countPixels(s, picture.isPositive) === 0 && Math.abs(corner[0] - 0) <= 2 &&
             Math.abs(corner[1] - 32) <= 2 && Math.abs(corner[2] - 77) <= 2;
    }, 'the settings page');
    check(settings.width === 640, 'the settings page changed the canvas');
    await page.key('F2', 'F2', 113);
    await page.waitForPicture((s) => picture.litMask(s) === frozen, 'the frozen scene to come back');
  },

  async PickedPointFileBecomesTheScene(page, {fixtures}) {
    await openViewer(page);
    await pickFile(page, path.join(fixtures, 'four_points.dat'));
    await expectFourPointScene(page);
    const shownName = await page.evaluate(`document.getElementById('point-file').files[0]?.name`);
    check(shownName === 'four_points.dat', `the file input shows ${shownName}`);
  },

  // Of several files dropped at once the last is shown, as on Linux.
  async DroppedPointFileBecomesTheScene(page, {fixtures}) {
    await openViewer(page);
    const oneS = path.join(fixtures, '..', '..', '..', 'media', 'orbital_1s.dat');
    await page.dropFiles(320, 240, [oneS, path.join(fixtures, 'four_points.dat')]);
    await expectFourPointScene(page);
  },

  // The user's files live in folders of their own: one named Kelvorn.fx, picked or dropped,
  // is shown as points, and the next scene still compiles the page's effect.
  async UserFilesNamedLikeTheEffectLeaveTheEffectAlone(page, {fixtures}) {
    await openViewer(page);
    await page.waitFor(`document.body.dataset.explorer === 'ready'`, 'the explorer');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-user-files-'));
    try {
      const named = path.join(folder, 'Kelvorn.fx');
      fs.copyFileSync(path.join(fixtures, 'four_points.dat'), named);
      for (const give of [() => pickFile(page, named), () => page.dropFiles(320, 240, [named])]) {
        const lit = picture.countPixels(await page.canvasScreenshot(), picture.isLit);
        await give();
        await expectFourPointScene(page);
        check(!(await page.evaluate(`document.getElementById('message-box').open`)),
              'a message box came up');
        check(lit > 1000, `the scene before showed ${lit} lit pixels`);
        await page.evaluate(`document.getElementById('choose-named').value = 'file:orbital_2s.dat';
                             document.getElementById('choose-named').dispatchEvent(new Event('change'))`);
        await page.waitForPicture((s) => picture.countPixels(s, picture.isLit) > 1000,
                                  'the shipped cloud through the page\'s effect');
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  },

  async ResizedFrameResizesThePicture(page) {
    await openViewer(page);
    const before = picture.medianLitRadius(await page.canvasScreenshot());
    await page.evaluate(`(() => {
      const frame = document.getElementById('viewer');
      frame.style.width = '800px';
      frame.style.height = '600px';
    })()`);
    await page.waitFor(`document.getElementById('canvas').width === 800 &&
                        document.getElementById('canvas').height === 600`,
                       'the canvas to follow its frame');
    // The same view over a larger back buffer: the cloud 1.25 times larger, the HUD at the
    // new right edge.
    const shot = await page.waitForPicture(
        (s) => s.width === 800 && picture.medianLitRadius(s) > before * 1.15, 'the larger picture');
    checkHudButtons(shot);
  },

  async FullScreenButtonFillsTheScreenAndComesBack(page) {
    await openViewer(page);
    await fullScreenFromTheHud(page);
    const screenWidth = await page.evaluate('screen.width');
    checkHudButtons(await page.waitForPicture((s) => s.width === screenWidth, 'the full-screen picture'));
    const back = hudButton(1, screenWidth);
    await page.click(back.x, back.y);
    await page.waitFor(`document.fullscreenElement === null &&
                        document.getElementById('canvas').width === 640`,
                       'the canvas back in its frame');
    checkHudButtons(await page.waitForPicture((s) => s.width === 640, 'the windowed picture'));
    // The frame on the page kept its size through it all, so the canvas stays at 640x480.
    await framesPass(page, 30);
    const sizes = await page.evaluate(`[document.getElementById('viewer').clientWidth,
                                        document.getElementById('viewer').clientHeight,
                                        document.getElementById('canvas').width,
                                        document.getElementById('canvas').height]`);
    check(sizes.join() === '640,480,640,480', `frame and canvas ${sizes}`);
  },

  // Full screen left by the browser's own means (Escape, the page) is followed: the canvas
  // goes back to its frame, and the HUD's button takes it to full screen again.
  async FullScreenLeftByTheBrowserIsFollowed(page) {
    await openViewer(page);
    await fullScreenFromTheHud(page);
    await page.evaluate('document.exitFullscreen()');
    await page.waitFor(`document.fullscreenElement === null &&
                        document.getElementById('canvas').width === 640`,
                       'the canvas back in its frame');
    await framesPass(page, 10);
    await fullScreenFromTheHud(page, 'full screen again from the button');
  },

  // With vertical sync off the loop runs ahead of the display but never far ahead of the
  // GPU, so the browser still gets to show frames (a loop without that bound let it show
  // about 2.5 a second).
  async WithoutVerticalSyncThePageStillShowsFrames(page) {
    await openViewer(page);
    const shown = await page.evaluate(`new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const next = (now) => {
        ++frames;
        if (now - start < 2000) requestAnimationFrame(next); else resolve(frames / ((now - start) / 1000));
      };
      requestAnimationFrame(next);
    })`);
    check(shown > 10, `the page showed ${shown.toFixed(1)} frames a second`);
  },

  async MissingPointFileIsReportedAndTheViewerRuns(page) {
    const box = await messageBox(page);
    check(box.caption === 'ファイルが開けません', `caption ${box.caption}`);
    check(box.text === 'no_such_orbital.dat', `text ${box.text}`);
    await pressMessageBoxButton(page);
    await openViewer(page);
    await framesPass(page, 10);
    check(await page.evaluate(`document.body.dataset.viewer`) === 'running', 'the viewer ended');
    check(page.console.some((line) => line.includes('ファイルが開けません: no_such_orbital.dat')),
          'no console line for the box');
  },

  async PathInTheAddressIsRefusedAndTheDefaultFileShown(page) {
    const box = await messageBox(page);
    check(box.caption === 'ファイルが開けません', `caption ${box.caption}`);
    check(box.text === '../tests/e2e/fixtures/four_points.dat', `text ${box.text}`);
    await pressMessageBoxButton(page);
    await openViewer(page);
    await page.waitForPicture((s) => picture.countPixels(s, picture.isNegative) > 200,
                              'the default cloud');
  },

  async WithoutTheEffectFileBothMessagesAppearAndTheViewerEnds(page) {
    const first = await messageBox(page);
    check(first.caption === 'Error', `first caption ${first.caption}`);
    check(first.text === 'The FX file cannot be located.  Please run this executable from the ' +
                         'directory that contains the FX file.', `first text ${first.text}`);
    // The box is modal: the program waits for the user's answer.
    await framesPass(page, 10);
    check(await page.evaluate(`document.body.dataset.viewer`) === 'running',
          'the program went on before the box was answered');
    await pressMessageBoxButton(page);
    const second = await page.waitFor(`(() => {
      const box = document.getElementById('message-box');
      const text = box.querySelector('.text').textContent;
      return box.open && text.startsWith('An error occurred') &&
             {caption: box.querySelector('.caption').textContent, text};
    })()`, 'the framework\'s message');
    check(second.caption === kTitle, `second caption ${second.caption}`);
    check(second.text === 'An error occurred in the device create callback function.',
          `second text ${second.text}`);
    await page.evaluate(`document.querySelector('#message-box button').click()`);
    await page.waitFor(`document.body.dataset.viewer === 'ended'`, 'the viewer to end');
  },
};

// How each case's page is served and addressed.
function setUp(name, site, fixtures) {
  const fourPoints = path.join(fixtures, 'four_points.dat');
  switch (name) {
    case 'NamedPointFileIsShownFromTheStartView':
    case 'LeftDragOrbitsTheViewAsTheCameraPredicts':
      return {folder: siteFolder(site, {extra: [fourPoints]}),
              query: `?file=four_points.dat&${kFrozenTime}`};
    case 'MissingPointFileIsReportedAndTheViewerRuns':
      return {folder: siteFolder(site), query: `?file=no_such_orbital.dat&${kFrozenTime}`};
    case 'PathInTheAddressIsRefusedAndTheDefaultFileShown':
      return {folder: siteFolder(site),
              query: `?file=${encodeURIComponent('../tests/e2e/fixtures/four_points.dat')}&${kFrozenTime}`};
    case 'WithoutTheEffectFileBothMessagesAppearAndTheViewerEnds':
      return {folder: siteFolder(site, {without: ['Kelvorn.fx']}), query: `?${kFrozenTime}`};
    case 'WithoutVerticalSyncThePageStillShowsFrames':
      return {folder: siteFolder(site), query: '?switches=-forcevsync:0'};
    case 'SpinButtonFreezesTheCloudAndResumesIt':
    case 'F2OpensTheSettingsPageAndBringsTheSceneBack':
      return {folder: siteFolder(site), query: ''};
    default:
      return {folder: siteFolder(site), query: `?${kFrozenTime}`};
  }
}

runCasesFromCommandLine(cases, setUp);
