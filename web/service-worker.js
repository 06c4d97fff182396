// Lets the game start with no network (a car, a plane): every file of this build is cached at
// install, under a name of its own, and answered from there. scripts/web.sh writes the build's
// id and its file list in; a new build therefore is a new worker, which the browser fetches and
// installs in the background while the old one goes on serving. It takes over only once no page
// of the old build is open, and then drops the old cache whole: one page never mixes the files
// of two builds.
"use strict";
const BUILD = "@TIDY_BUILD@";
const FILES = /*@TIDY_FILES@*/;
const CACHE = "tidyup-" + BUILD;

// tidyup.<hash>.wasm: a file named by its content is the same wherever it comes from.
const VERSIONED = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener("install", (event) => {
    // A file named by its content may come from the HTTP cache, which the page has just filled:
    // a slow link does not carry the module twice. Any other file past the HTTP cache
    // ("reload"), so what is kept is what the server has now.
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) =>
        new Request(file, {cache: VERSIONED.test(file) ? "default" : "reload"})))));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith("tidyup-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(answer(request));
});

async function answer(request) {
    const cache = await caches.open(CACHE);
    // index.html?log is index.html: the page's options are in its address, not its file.
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    try {
        return await fetch(request);
    } catch (error) {
        return new Response("Tidy Up is offline and this file is not kept", {
            status: 503, headers: {"Content-Type": "text/plain"}});
    }
}
