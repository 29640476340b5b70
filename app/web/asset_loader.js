// Runs inside game.js (--pre-js): writes the packed assets, game.data as the page downloaded it
// (Module["assets"], an ArrayBuffer), into the memory file system under /assets before main runs.
// The file's layout is scripts/pack-web-assets.mjs's: a line of JSON listing each file's path and
// byte count, then their bytes in that order.
Module["preRun"] = [function () {
  var bytes = new Uint8Array(Module["assets"]);
  var at = bytes.indexOf(10) + 1;
  var files;
  try {
    files = JSON.parse(new TextDecoder().decode(bytes.subarray(0, at)));
  } catch (e) {
    abort("game.data is not a packed asset file");
  }
  files.forEach(function (file) {
    var path = "/assets/" + file[0];
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes.subarray(at, at += file[1]));
  });
}];
