// Preloaded into the page's server by serve_test.js: a file named vanishing-* is removed
// just before it is opened for reading, after the server has found it, so the moment a
// file disappears mid-request comes every time.
'use strict';
const fs = require('fs');
const path = require('path');

const openForReading = fs.createReadStream;
fs.createReadStream = function createReadStream(file, ...rest) {
  if (typeof file === 'string' && path.basename(file).startsWith('vanishing-')) fs.rmSync(file, {force: true});
  return openForReading.call(this, file, ...rest);
};
