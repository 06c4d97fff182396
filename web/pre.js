// Runs inside the module before main(): the store file's folder (SDL's pref path, /libsdl) is
// kept in the browser's IndexedDB, read back before the game starts so a consent given before
// a reload still counts. Each store write is copied there at once (runtime/platform/web/); a
// page hidden (there), closed or frozen is copied once more, as a phone may end it unseen.
// Without IndexedDB (some private windows) the game starts anyway and remembers only until the
// page closes.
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

Module.preRun.push(function () {
    const save = function () {
        FS.syncfs(false, function (err) {
            if (err) console.warn("tidyup: the settings could not be saved in this browser", err);
        });
    };
    window.addEventListener("pagehide", save);
    document.addEventListener("freeze", save);
});
