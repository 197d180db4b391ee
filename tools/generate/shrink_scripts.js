// Joins the page's scripts into the files the site serves, shrunk by
// Debian's terser (node-terser): names shortened, what is never called
// dropped, so that a phone on a slow line waits for fewer bytes.
//   node tools/generate/shrink_scripts.js [--glue] OUT PART...
// --glue: OUT is the emscripten glue, whose every global is its own but
// Module, which the page sets up before the glue runs (web/start.js).
// The parts keep their order; each is a function run at once, so that
// joining them changes nothing they see.
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const args = process.argv.slice(2);
const glue = args[0] === '--glue';
if (glue) args.shift();
const [out, ...parts] = args;
const text = parts.map((p) => fs.readFileSync(p, 'utf8')).join('\n;\n');
minify(text, {
  ecma: 2017,
  toplevel: glue,
  compress: { passes: 2 },
  mangle: glue ? { reserved: ['Module'] } : true,
  format: { comments: false },
}).then((result) => {
  const temp = `${out}.${process.pid}.new`;
  fs.writeFileSync(temp, result.code + '\n', { flag: 'wx' });
  fs.renameSync(temp, out);
}, (e) => {
  console.error(`shrink_scripts: ${out}: ${e.message}`);
  process.exit(1);
});
