// Runs inside the module before main(): the store file's folder (SDL's pref path, /libsdl) is
// kept in the browser's IndexedDB, read back before the game starts so a consent given before
// a reload still counts. Without IndexedDB (some private windows) the game starts anyway and
// remembers only until the page closes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
    addRunDependency("tidyup-saved-files");
    FS.syncfs(true, function (err) {
        if (err) console.warn("tidyup: this browser keeps no settings between visits", err);
        removeRunDependency("tidyup-saved-files");
    });
});
