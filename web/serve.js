// A static file server for the built page, on the loopback address only, over Debian's
// serve-static: a file that cannot be read or is gone by the time it is opened gets an
// error answer, and a download that is given up closes its file. The page asks nothing
// special of its server: any static host serves it as well.
//   node web/serve.js FOLDER [PORT]   (port 0 or none: any free port)
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens.
'use strict';
const fs = require('fs');
const http = require('http');
const Module = require('module');
const path = require('path');

// Debian's node searches /usr/share/nodejs, where Debian installs node's libraries; a node
// built elsewhere (as some machines have) is shown that folder, for serve-static and for
// the libraries it requires in turn.
const kDebianLibraries = '/usr/share/nodejs';
function requireDebianLibrary(name) {
  try {
    return require(name);
  } catch (error) {
    if (error.code !== 'MODULE_NOT_FOUND') throw error;
  }
  process.env.NODE_PATH = [process.env.NODE_PATH, kDebianLibraries].filter(Boolean).join(path.delimiter);
  Module._initPaths();
  return require(name);
}
const serveStatic = requireDebianLibrary('serve-static');

// The page's own types; the library's table lacks the effect and the point files.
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

// What the library could not serve: its status (404 for a missing file, 500 for one that
// cannot be read), or, once the file's bytes have begun, the connection cut.
function answerError(response, error) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  for (const name of response.getHeaderNames()) response.removeHeader(name);
  const status = (error && error.status) || 404;
  response.writeHead(status, {'Content-Type': 'text/plain', 'Cache-Control': 'no-cache'});
  response.end(`${http.STATUS_CODES[status] || 'error'}\n`);
}

// Answers requests for the files of root. onServed(path, bytes) is told of every file sent
// whole.
function answerer(root, onServed) {
  const files = new WeakMap();  // response -> the file it sends
  const serveFiles = serveStatic(root, {
    fallthrough: false,  // a missing file is answered here, and other methods get 405
    // The browser keeps what it fetched and asks again with the tag: unchanged files are
    // not sent twice (a reload asks for every file again).
    setHeaders(response, file, status) {
      response.setHeader('Cache-Control', 'no-cache');
      const type = kTypes[path.extname(file)];
      if (type) response.setHeader('Content-Type', type);
      files.set(response, {name: path.relative(root, file), size: status.size});
    },
  });
  return (request, response) => {
    response.on('finish', () => {
      const file = files.get(response);
      if (onServed && file && request.method === 'GET' && response.statusCode === 200)
        onServed(file.name, file.size);
    });
    serveFiles(request, response, (error) => answerError(response, error));
  };
}

// Starts serving root; resolves to the page's address once the server listens.
function serve(root, port = 0, onServed = null) {
  const folder = fs.realpathSync(root);
  const server = http.createServer(answerer(folder, onServed));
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
