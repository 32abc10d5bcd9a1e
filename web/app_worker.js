// The web app's service worker: keeps the page and its files for playing offline, and never
// shows an old game while the network has the new one. Its first lines are the build's: the
// files it keeps, and their version, a hash of them all, so a new version is a new worker.
"use strict";

var Prefix = "zorveni-";
var Cache = Prefix + Version;

// Everything at once into this version's cache; taken over as soon as it is there, so that the
// next visit after a new version is published already has it.
self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(Cache).then(function (cache) {
        return cache.addAll(Files.map(function (file) {
            return new Request(file, {cache: "reload"});
        }));
    }).then(function () {
        return self.skipWaiting();
    }));
});

// Older versions' caches go.
self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf(Prefix) === 0 && name !== Cache;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

// The network first, checked with the server every time (a stale copy in the browser's own
// cache would be an old game), and this version's copy while the network is away. Whatever
// the page opens as ("./", "index.html", with a query) is the page.
self.addEventListener("fetch", function (event) {
    var request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    // A navigation's request cannot be copied with options of its own: its URL can. A response
    // the host redirected (index.html to the folder, say) cannot answer a navigation as it is.
    var fresh = request.mode !== "navigate" ? fetch(request, {cache: "no-cache"})
        : fetch(request.url, {cache: "no-cache"}).then(function (response) {
            if (!response.redirected) {
                return response;
            }
            return response.blob().then(function (body) {
                return new Response(body, {status: response.status,
                                           statusText: response.statusText,
                                           headers: response.headers});
            });
        });
    event.respondWith(fresh.catch(function (error) {
        return caches.open(Cache).then(function (cache) {
            return cache.match(request, {ignoreSearch: true}).then(function (kept) {
                if (kept === undefined && request.mode === "navigate") {
                    return cache.match(Files[0]);
                }
                return kept;
            });
        }).then(function (kept) {
            if (kept === undefined) {
                throw error;
            }
            return kept;
        });
    }));
});
