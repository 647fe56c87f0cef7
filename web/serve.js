// A static file server for the built page, on the loopback address only. The page asks
// nothing special of its server: any static host serves it as well.
//   node web/serve.js FOLDER [PORT]   (port 0 or none: any free port)
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.fx': 'text/plain; charset=utf-8',
  '.dat': 'text/plain; charset=utf-8',
  '.data': 'application/octet-stream',
  '.ttf': 'font/ttf',
};

// The file a request names inside root, or null when the name leaves it or is not a file.
function fileOf(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// onServed(path, bytes) is told of every file sent whole.
function answer(root, request, response, onServed) {
  const headers = {'Cache-Control': 'no-cache'};
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, headers).end();
    return;
  }
  const file = fileOf(root, request.url);
  if (file === null) {
    response.writeHead(404, {...headers, 'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  // The browser keeps what it fetched and asks again with the tag: unchanged files are not
  // sent twice (a reload asks for every file again).
  const status = fs.statSync(file);
  const tag = `"${status.size}-${Math.floor(status.mtimeMs)}"`;
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, {...headers, ETag: tag}).end();
    return;
  }
  const type = kTypes[path.extname(file)] || 'application/octet-stream';
  response.writeHead(200, {...headers, 'Content-Type': type, 'Content-Length': status.size, ETag: tag});
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  if (onServed) onServed(path.relative(root, file), status.size);
  fs.createReadStream(file).pipe(response);
}

// Starts serving root; resolves to the page's address once the server listens.
function serve(root, port = 0, onServed = null) {
  const folder = fs.realpathSync(root);
  const server = http.createServer((request, response) => answer(folder, request, response, onServed));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({server, address: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(root, Number(port || 0)).then(({address}) => {
    console.log(`serving ${root} at ${address}`);
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
