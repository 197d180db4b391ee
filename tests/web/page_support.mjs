// What the browser checks and the page's measuring script share: how a
// check fails or stands aside, the command line's --name value pairs, the
// system's chromium, a server of the site's files on 127.0.0.1, and the CPU
// time of the browser's processes.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

export const SKIP = 77; // CTest's exit code for a check that cannot run here

export function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

// --name value pairs after the script's name, over the defaults given.
export function readOptions(defaults = {}) {
  const opts = { ...defaults };
  for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  return opts;
}

// The system's chromium, or '' when there is none.
export function findChromium() {
  return spawnSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).stdout.toString().trim();
}

export const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.css': 'text/css' };

// A request's path, with no way out above the site.
export function requestName(req) {
  return path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
}

// The file of a folder a path names, index.html for '/'.
export const fileIn = (dir) => (name) => path.join(dir, name === '/' ? 'index.html' : name);

// A server of the files fileOf(name) names ('' for none: 404); pages are
// texts served by their own path; seen(name) hears of every request, and
// headersFor(file) adds headers to a file's answer; with compress, a
// request that accepts gzip gets its answer gzipped (level 6, as a static
// host's default), as a compressing server sends it. Not yet listening.
export function siteServer(fileOf, { pages = {}, seen = () => {}, headersFor = () => ({}), compress = false } = {}) {
  return http.createServer((req, res) => {
    const name = requestName(req);
    seen(name);
    const send = (headers, body) => {
      if (compress && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, { level: 6 });
        headers = { ...headers, 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' };
      }
      res.writeHead(200, headers);
      res.end(body);
    };
    if (Object.hasOwn(pages, name)) {
      send({ 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' }, Buffer.from(pages[name]));
      return;
    }
    const file = fileOf(name);
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      send({ 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', ...headersFor(file) }, body);
    });
  });
}

// The server listening on 127.0.0.1 (a free port unless one is given).
export function listenLocal(server, port = 0) {
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// CPU seconds of the browser's processes below rootPid: the renderers (the
// page) and all.
export function processTimes(rootPid) {
  const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;
  const parents = new Map(), info = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'ascii');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(+pid, +fields[1]);
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'ascii');
      info.set(+pid, { cpu: (+fields[11] + +fields[12]) / tick, renderer: cmd.includes('--type=renderer') });
    } catch { /* gone */ }
  }
  const ours = (pid) => { for (let p = pid; p > 1; p = parents.get(p)) if (p === rootPid) return true; return false; };
  let renderers = 0, all = 0;
  for (const [pid, i] of info) {
    if (pid === rootPid || !ours(pid)) continue;
    all += i.cpu;
    if (i.renderer) renderers += i.cpu;
  }
  return { renderers, all };
}
