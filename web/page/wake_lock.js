// The Screen Wake Lock where the browser has it: held while a game runs and the page is
// shown; asked for again when a hidden page with a game running is shown again.
export function makeWakeLock() {
    var running = false;
    var wakeLock = null;
    var askingForLock = false;

    function keepAwake() {
        if (!navigator.wakeLock) {
            return;
        }
        var wanted = running && document.visibilityState === "visible";
        if (wanted && wakeLock === null && !askingForLock) {
            askingForLock = true;
            navigator.wakeLock.request("screen").then(function (lock) {
                askingForLock = false;
                wakeLock = lock;
                lock.addEventListener("release", function () {
                    if (wakeLock === lock) {
                        wakeLock = null;
                    }
                });
                keepAwake(); // the game may have ended meanwhile
            }, function () {
                askingForLock = false; // refused: the screen may sleep, nothing else changes
            });
        } else if (!wanted && wakeLock !== null) {
            var lock = wakeLock;
            wakeLock = null;
            lock.release();
        }
    }

    return {
        keepAwake: keepAwake,
        gameRuns: function (runs) {
            if (runs !== running) {
                running = runs;
                keepAwake();
            }
        }
    };
}
