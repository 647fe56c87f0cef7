// The page's server (web/serve.js) as its own process on a folder of its own: it answers
// what it can serve, answers a file it cannot read or that is gone by the time it is opened
// with an error and lives on, and closes the file of every download that is given up.
//   node serve_test.js
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const kServer = path.join(__dirname, '../../web/serve.js');
// Preloaded into the server: a file named vanishing-* is removed just before it is opened,
// after the server has found it, as when a file is removed mid-request.
const kVanishing = path.join(__dirname, 'vanishing_files.js');
const kDeadlineMs = 60 * 1000;
const kLargeBytes = 16 << 20;

// A folder of files to serve, removed when the process ends.
function siteFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-serve-test-'));
  process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));
  fs.writeFileSync(path.join(folder, 'orbital_2s.dat'), '1 2 3 1\n');
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html>\n');
  fs.writeFileSync(path.join(folder, 'large.data'), Buffer.alloc(kLargeBytes, 7));
  fs.writeFileSync(path.join(folder, 'locked.dat'), 'never sent\n');
  fs.chmodSync(path.join(folder, 'locked.dat'), 0);
  fs.writeFileSync(path.join(folder, 'vanishing-points.dat'), 'gone before it is read\n');
  return folder;
}

// The server as its own process; as root, without the capabilities that read any file,
// so that a file's mode holds for it. Resolves to {process, address} once it listens.
function startServer(folder) {
  const server = ['--require', kVanishing, kServer, folder, '0'];
  const [program, ...words] = process.getuid() === 0 ?
    ['setpriv', '--bounding-set=-dac_override,-dac_read_search', process.execPath, ...server] :
    [process.execPath, ...server];
  const child = childProcess.spawn(program, words, {stdio: ['ignore', 'pipe', 'inherit']});
  process.on('exit', () => child.kill('SIGKILL'));
  return new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const address = / at (http:\S+)/.exec(said);
      if (address) resolve({child, address: address[1]});
    });
    child.once('exit', (code) => reject(new Error(`the server ended with ${code}: ${said}`)));
  });
}

function get(address, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(new URL(name, address), {headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks)}));
      response.on('error', reject);
    }).on('error', reject);
  });
}

// Starts a download and gives it up once its first bytes have come.
function abortedDownload(address, name) {
  return new Promise((resolve, reject) => {
    const request = http.get(new URL(name, address), {agent: false}, (response) => {
      response.once('data', () => {
        request.destroy();
        resolve();
      });
    });
    request.on('error', (error) => (error.code === 'ECONNRESET' ? resolve() : reject(error)));
  });
}

function openDescriptors(pid) {
  return fs.readdirSync(`/proc/${pid}/fd`).length;
}

// Polls until check() holds; false when the deadline passes first.
async function eventually(check) {
  const deadline = Date.now() + kDeadlineMs;
  while (Date.now() < deadline) {
    if (check()) return true;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return check();
}

const kFolder = siteFolder();

// Each case with a server of its own, so that one that ends the server fails alone.
function withServer(name, body) {
  test(name, {timeout: 2 * kDeadlineMs}, async () => {
    const server = await startServer(kFolder);
    try {
      await body(server);
    } finally {
      server.child.kill('SIGKILL');
    }
  });
}

withServer('serves the page\'s files with their types, and an unchanged one not twice', async (server) => {
  const points = await get(server.address, 'orbital_2s.dat');
  assert.strictEqual(points.status, 200);
  assert.strictEqual(points.body.toString(), '1 2 3 1\n');
  assert.strictEqual(points.headers['content-type'], 'text/plain; charset=utf-8');
  assert.strictEqual(points.headers['cache-control'], 'no-cache');
  const again = await get(server.address, 'orbital_2s.dat', {'If-None-Match': points.headers.etag});
  assert.strictEqual(again.status, 304);
  assert.strictEqual((await get(server.address, '')).body.toString(), '<!doctype html>\n');
  assert.strictEqual((await get(server.address, 'missing.dat')).status, 404);
  const outside = await get(server.address, '..%2f..%2fetc%2fpasswd');
  assert.ok(outside.status === 403 || outside.status === 404, `status ${outside.status}`);
});

withServer('answers a file it cannot read with an error and lives on', async (server) => {
  const locked = await get(server.address, 'locked.dat');
  assert.ok(locked.status >= 400, `status ${locked.status}`);
  assert.ok(!locked.body.toString().includes('never sent'));
  assert.strictEqual((await get(server.address, 'orbital_2s.dat')).status, 200);
});

withServer('answers a file removed between its finding and its reading with 404 and lives on', async (server) => {
  const vanished = await get(server.address, 'vanishing-points.dat');
  assert.strictEqual(vanished.status, 404);
  assert.ok(!('content-length' in vanished.headers) ||
            Number(vanished.headers['content-length']) === vanished.body.length);
  assert.strictEqual((await get(server.address, 'orbital_2s.dat')).status, 200);
});

withServer('closes the file of every download that is given up', async (server) => {
  await get(server.address, 'large.data');
  const before = openDescriptors(server.child.pid);
  for (let i = 0; i < 100; ++i) await abortedDownload(server.address, 'large.data');
  const back = await eventually(() => openDescriptors(server.child.pid) <= before);
  assert.ok(back, `${openDescriptors(server.child.pid)} descriptors open, ${before} before`);
  assert.strictEqual((await get(server.address, 'large.data')).body.length, kLargeBytes);
});
