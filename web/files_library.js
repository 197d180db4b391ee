// The program's files in the page: read-only, by path, from
// window.codeferret.files (web/page.js): the help file the program carries
// and the expert's books the page fetched. Nothing else exists and nothing
// can be written; the standard streams stay the console's. These few calls
// stand in for the whole of a file system, which the page has no use for
// and which would be most of the glue's bytes.
mergeInto(LibraryManager.library, {
  $cfFiles: { open: {}, next: 3 },
  // The program asks by the name it was given: a bare name is in "/".
  $cfFileAt__deps: ['$cfFiles'],
  $cfFileAt: function (path) {
    var name = UTF8ToString(path).replace(/^(\.\/)+/, '');
    if (name.charAt(0) !== '/') name = '/' + name;
    if (name === '/' || name === '/books' || name === '/books/') return { dir: true };
    var bytes = window.codeferret.files.get(name);
    return bytes ? { bytes: bytes } : null;
  },
  // struct stat as the C library lays it out: a folder or a plain file
  // that nobody may write.
  $cfPutStat: function (buf, what) {
    HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
    var mode = what.tty ? 0x2190 : what.dir ? 0x416d : 0x8124;
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'mode', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'what.bytes ? what.bytes.length : 0', 'i64') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
    return 0;
  },
  $cfStatPath__deps: ['$cfFileAt', '$cfPutStat'],
  $cfStatPath: function (path, buf) {
    var what = cfFileAt(path);
    return what ? cfPutStat(buf, what) : -{{{ cDefine('ENOENT') }}};
  },

  __syscall_open__deps: ['$cfFiles', '$cfFileAt'],
  __syscall_open: function (path, flags, varargs) {
    var what = cfFileAt(path);
    if ((flags & 3) !== 0) return -{{{ cDefine('EROFS') }}};
    if (!what) return -{{{ cDefine('ENOENT') }}};
    var fd = cfFiles.next++;
    cfFiles.open[fd] = { what: what, at: 0 };
    return fd;
  },
  __syscall_stat64__deps: ['$cfStatPath'],
  __syscall_stat64: function (path, buf) { return cfStatPath(path, buf); },
  __syscall_lstat64__deps: ['$cfStatPath'],
  __syscall_lstat64: function (path, buf) { return cfStatPath(path, buf); },
  __syscall_fstatat64__deps: ['$cfStatPath'],
  __syscall_fstatat64: function (dirfd, path, buf, flags) { return cfStatPath(path, buf); },
  __syscall_fstat64__deps: ['$cfFiles', '$cfPutStat'],
  __syscall_fstat64: function (fd, buf) {
    if (fd >= 0 && fd <= 2) return cfPutStat(buf, { tty: true });
    var file = cfFiles.open[fd];
    return file ? cfPutStat(buf, file.what) : -{{{ cDefine('EBADF') }}};
  },
  __syscall_fcntl64__deps: ['$cfFiles'],
  __syscall_fcntl64: function (fd, cmd, varargs) {
    return (fd >= 0 && fd <= 2) || cfFiles.open[fd] ? 0 : -{{{ cDefine('EBADF') }}};
  },
  // The standard streams are a terminal, so the console's lines come out whole as they end.
  __syscall_ioctl: function (fd, op, varargs) { return fd >= 0 && fd <= 2 ? 0 : -{{{ cDefine('ENOTTY') }}}; },
  __syscall_getcwd: function (buf, size) {
    if (size < 2) return -{{{ cDefine('ERANGE') }}};
    stringToUTF8('/', buf, size);
    return buf;
  },
  __syscall_readlink: function (path, buf, bufsize) { return -{{{ cDefine('ENOENT') }}}; },

  fd_read__deps: ['$cfFiles'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    var file = cfFiles.open[fd], num = 0;
    if (!file && fd !== 0) return {{{ cDefine('EBADF') }}};
    if (file && file.what.dir) return {{{ cDefine('EISDIR') }}};
    for (var i = 0; file && i < iovcnt; i++) {
      var ptr = {{{ makeGetValue('iov', 'i * 8', 'i32') }}}, len = {{{ makeGetValue('iov', 'i * 8 + 4', 'i32') }}};
      var part = file.what.bytes.subarray(file.at, file.at + len);
      HEAPU8.set(part, ptr);
      file.at += part.length;
      num += part.length;
      if (part.length < len) break;
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },
  fd_seek__deps: ['$cfFiles'],
  fd_seek: function (fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var file = cfFiles.open[fd];
    if (!file) return fd >= 0 && fd <= 2 ? {{{ cDefine('ESPIPE') }}} : {{{ cDefine('EBADF') }}};
    var size = file.what.bytes ? file.what.bytes.length : 0;
    var at = offset_high * 0x100000000 + (offset_low >>> 0) + (whence === 1 ? file.at : whence === 2 ? size : 0);
    if (at < 0 || at >= 0x20000000000000) return {{{ cDefine('EINVAL') }}};
    file.at = at;
    {{{ makeSetValue('newOffset', '0', 'at', 'i64') }}};
    return 0;
  },
  fd_close__deps: ['$cfFiles'],
  fd_close: function (fd) {
    if (!cfFiles.open[fd]) return fd >= 0 && fd <= 2 ? 0 : {{{ cDefine('EBADF') }}};
    delete cfFiles.open[fd];
    return 0;
  },
});
