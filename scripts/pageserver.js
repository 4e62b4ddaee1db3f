// A static server of the page's folder on 127.0.0.1, as any plain web server serves it (no
// special headers). For the tests it can leave a file out or serve it broken, and it has an
// empty page to reach the site's storage before the game starts.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

function servePage(dir, port = 0) {
  const server = { fault: null, requests: [] };
  const httpServer = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    server.requests.push(name);
    if (name === 'blank') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end('<!DOCTYPE html><title>blank</title>');
      return;
    }
    const file = path.join(dir, name);
    const fault = server.fault && server.fault.file === name ? server.fault.fault : null;
    if (fault === 'missing' || name.includes('..') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    if (fault === 'broken') {
      response.end(Buffer.from('LVKARTE1 but nothing of a card set follows'));
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    httpServer.listen(port, '127.0.0.1', () => {
      server.port = httpServer.address().port;
      server.close = () => httpServer.close();
      resolve(server);
    });
  });
}

module.exports = { servePage };

// node scripts/pageserver.js DIR PORT: serves DIR until ended (scripts/run-web).
if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  servePage(dir, Number(port)).then((server) => {
    console.log(`http://127.0.0.1:${server.port}/`);
  });
}
