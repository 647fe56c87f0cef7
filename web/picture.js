// A picture of the viewer's page as headless Chromium shows it, for the README.
//   node web/picture.js SITE_FOLDER OUTPUT.png [QUERY [WIDTHxHEIGHT]]
//   (e.g. "?state=3d_z2"; the page is 1020x700 by default, the explorer beside the picture)
'use strict';
const fs = require('fs');
const path = require('path');
const {Browser} = require('../tests/web/browser');
const {serve} = require('./serve');

async function main() {
  const [site, output, query = '', size = '1020x700'] = process.argv.slice(2);
  const [width, height] = size.split('x').map(Number);
  const {server, address} = await serve(path.resolve(site));
  const browser = Browser.launch();
  try {
    const page = await browser.open(`${address}index.html${query}`, {width, height});
    await page.waitFor(`document.body.dataset.explorer === 'ready'`, 'the explorer beside the first frame');
    // A second of spin, counted in animation frames.
    await page.evaluate(`new Promise((resolve) => {
      let left = 60;
      const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    })`);
    const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(output, Buffer.from(data, 'base64'));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`picture.js: ${error.message}`);
  process.exit(1);
});
