// The web app's service worker, which keeps the page for playing offline: registered only by
// the app's page (its markup names the worker) and only over http(s), where a worker can be;
// the one-file page, opened from disk, asks for nothing it cannot have.

export function registerAppWorker() {
    var worker = document.documentElement.dataset.worker;
    if (!worker || !navigator.serviceWorker || !/^https?:$/.test(location.protocol)) {
        return;
    }
    // After the page has loaded, so that the worker's first download never delays the field.
    addEventListener("load", function () {
        // Refused (a private window, storage off): the game plays on, online only.
        navigator.serviceWorker.register(worker).catch(function () {});
    });
}
